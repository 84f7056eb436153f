#include "mission/door_tutorial.h"

#include "platform/engine/world.h"
#include "platform/fps/look_controller.h"
#include "platform/physics/collider.h"

namespace ds {

void DoorTutorial::Describe(TypeBuilder<DoorTutorial>& t) {
  t.Field("onTrigger", &DoorTutorial::onTrigger)
      .Field("doorpoint", &DoorTutorial::doorpoint)
      .Field("tutorialbox", &DoorTutorial::tutorialbox)
      .Field("Cam", &DoorTutorial::Cam)
      .Op("CloseTutorial", &DoorTutorial::CloseTutorial);
}

void DoorTutorial::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  onTrigger.Raise();
  // Each step on its own: a missing part of the wiring stops only its step.
  World& world = gameObject().world();
  world.Guarded(*this, "OnTriggerEnter", [&] { SetLookEnabled(false); });
  world.Guarded(*this, "OnTriggerEnter", [&] { LookAtDoor(); });
  world.Guarded(*this, "OnTriggerEnter", [&] { tutorialbox->SetActive(true); });
}

// Each physics step: the view stays on the door for as long as the player
// stands here, whatever the look controller does once it is back on.
void DoorTutorial::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  LookAtDoor();
}

// Scene events reach only operations, and the look controller has none to
// switch itself back on: the tutorial box's button calls this.
void DoorTutorial::CloseTutorial() {
  World& world = gameObject().world();
  world.Guarded(*this, "CloseTutorial", [&] { tutorialbox->SetActive(false); });
  world.Guarded(*this, "CloseTutorial", [&] { SetLookEnabled(true); });
}

void DoorTutorial::LookAtDoor() {
  Cam->transform().LookAt(doorpoint->transform().position());
}

void DoorTutorial::SetLookEnabled(bool enabled) {
  auto* look = Cam->GetComponent<LookController>();
  if (look == nullptr) ThrowMissing("'" + Cam->Path() + "' has no LookController");
  look->SetEnabled(enabled);
}

}  // namespace ds
