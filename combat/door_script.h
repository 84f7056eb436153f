#pragma once

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/hit.h"

namespace ds {

// A door the player shoots to pieces once a scene event has made it
// destroyable: every player shot takes 20 health, and the shot that empties
// it raises `OnDoorDestroyed` and has the scene's mesh fracture cut the door
// into `TargetFragments` pieces that stay `life_Time` seconds. The door's
// animation runs only while it is destroyable.
class DoorScript : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "DoorScript";
  static void Describe(TypeBuilder<DoorScript>& t);

  // Health one player shot takes: five break a door of 100.
  static constexpr int kDamagePerHit = 20;

  void ActiveDoor();
  void DoorHit();

  void OnFirstFrame() override;
  void ReceiveHit(const Hit& hit) override;

  SceneEvent OnDoorDestroyed;
  int Health = 100;
  bool destroyed = false;
  bool destroyable = false;
  int TargetFragments = 0;
  float life_Time = 0.0f;

 private:
  void SetAnimationOn(bool on);
  void Shatter();
};

}  // namespace ds
