/*
 * Stores the medal before hiding the pickup, so an unset medalParent cannot cost it; entering
 * again just stores 1 again.
 */
#include "mission/medal_trigger.h"

#include "core/save_keys.h"
#include "platform/physics/collider.h"

namespace ds {

void MedalTrigger::Describe(TypeBuilder<MedalTrigger>& t) {
  t.Field("medalParent", &MedalTrigger::medalParent);
}

void MedalTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  Set(store(), keys::Medal, 1);
  medalParent->SetActive(false);
}

}  // namespace ds
