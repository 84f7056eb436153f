#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class FPSPlayer;
class WeaponPickup;
class WeaponSet;

// A trigger volume beside a collectable gun: the player walking in takes the
// gun, the collectable goes, and the gun comes out as the current weapon.
class PickUpGun : public Component {
 public:
  static constexpr std::string_view kTypeName = "PickUpGun";
  static void Describe(TypeBuilder<PickUpGun>& t);

  static constexpr std::string_view kPlayerTag = "Player";

  void OnTriggerEnter(Collider& other) override;

  Ref<WeaponPickup> gunPickup;
  Ref<FPSPlayer> PlayerComponent;
  Ref<WeaponSet> WeaponSetComp;

 private:
  void RemoveCollectable();
};

}  // namespace ds
