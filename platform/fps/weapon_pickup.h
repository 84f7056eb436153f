#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class WeaponSet;

// A collectable gun. Taking it makes its weapon-set slot owned, adds its
// ammunition and plays its sound; the game's trigger decides when it is taken
// and removes the collectable.
class WeaponPickup : public Component {
 public:
  static constexpr std::string_view kTypeName = "WeaponPickup";
  static void Describe(TypeBuilder<WeaponPickup>& t);

  int weaponNumber = 0;  // a weapon-set slot
  int ammo = 30;
  std::string pickupSound;
  Ref<WeaponSet> weaponSet;  // the scene's weapon set when unset
  bool taken = false;

  void PickUpItem();
  // Destroys the pickup's object after `seconds` of game time.
  Sequence DestroyAfter(float seconds);
};

}  // namespace ds
