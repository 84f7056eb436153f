/*
 * Raises the scene-wired event whenever a collider whose object carries the player tag enters the
 * volume.
 */
#include "mission/check_pt_events.h"

#include "platform/physics/collider.h"

namespace ds {

void CheckPtEvents::Describe(TypeBuilder<CheckPtEvents>& t) {
  t.Field("checkPtEvent", &CheckPtEvents::checkPtEvent);
}

void CheckPtEvents::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) checkPtEvent.Raise();
}

}  // namespace ds
