/*
 * Switches on another object's collider when anything enters, with no tag check; a target without
 * a collider is reported as missing instead of being used as null.
 */
#include "mission/edge_climb_trigger_activate.h"

#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace ds {

void EdgeClimbTriggerActivate::Describe(TypeBuilder<EdgeClimbTriggerActivate>& t) {
  t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider&) {
  auto* collider = triggerToActivate->GetComponent<Collider>();
  if (collider == nullptr) ThrowMissing("'" + triggerToActivate->Path() + "' has no collider");
  collider->SetEnabled(true);
}

}  // namespace ds
