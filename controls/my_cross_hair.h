#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/movement_controller.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"

namespace ds {

// The crosshair's four bars: while the player fires, walks or jumps they
// glide out to their spread places, otherwise back to where the scene put
// them. Each physics step a bar covers `_smoothTime` times the step's length
// of the way that is left (all of it once that reaches 1).
class MyCrossHair : public Component {
 public:
  static constexpr std::string_view kTypeName = "MyCrossHair";
  static void Describe(TypeBuilder<MyCrossHair>& t);

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  // One step towards the spread places, or back towards rest.
  void Recoil();
  void Stable();

  ObjectRef PlayerObject;
  Ref<WeaponBehaviour> WeaponComponent;  // the weapon in hand, read again every step
  Ref<FPSPlayer> PlayerComponent;
  Ref<MovementController> MovementComponent;
  ObjectRef upper, lower, right, left;
  float _smoothTime = 0.0f;
  glm::vec3 normalupper{0.0f}, normallower{0.0f}, normalright{0.0f}, normalLeft{0.0f};

  static constexpr float kSpreadUp = 100.0f;
  static constexpr float kSpreadDown = -80.0f;
  static constexpr float kSpreadSide = 100.0f;

 private:
  WeaponBehaviour* WeaponInHand();
  void Glide(const ObjectRef& bar, glm::vec3 target) const;

  Ref<WeaponSet> weapons_;  // the player's weapons, which know the one in hand
};

}  // namespace ds
