#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A trigger volume before a door: the player walking in has the view locked
// onto the door, with a tutorial box explaining it. The view stays on the
// door while the player stands inside. The tutorial box's button gives the
// look back (`CloseTutorial`).
class DoorTutorial : public Component {
 public:
  static constexpr std::string_view kTypeName = "DoorTutorial";
  static void Describe(TypeBuilder<DoorTutorial>& t);

  static constexpr std::string_view kPlayerTag = "Player";

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  // Hides the tutorial box and switches the look controller on `Cam` back on.
  void CloseTutorial();

  SceneEvent onTrigger;
  ObjectRef doorpoint;    // what the camera is turned to
  ObjectRef tutorialbox;  // shown on entry
  ObjectRef Cam;          // the player's camera, with its look controller

 private:
  void LookAtDoor();
  void SetLookEnabled(bool enabled);
};

}  // namespace ds
