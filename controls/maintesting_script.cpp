/*
 * Finds the player once at the start, then on request searches that player's object and its
 * children for the weapon set that does the giving.
 */
#include "controls/maintesting_script.h"

#include "platform/engine/host.h"
#include "platform/engine/missing_reference.h"
#include "platform/engine/object.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/weapon_set.h"

namespace ds {

void MaintestingScript::Describe(TypeBuilder<MaintestingScript>& t) {
  t.Field("PlayerComponent", &MaintestingScript::PlayerComponent)
      .Op("AllWeapons", &MaintestingScript::AllWeapons);
}

void MaintestingScript::OnFirstFrame() {
  PlayerComponent = CameraController::FindPlayer(host().world());
}

// Needs OnFirstFrame to have filled PlayerComponent; the weapon set is looked up afresh on every
// call.
void MaintestingScript::AllWeapons() {
  WeaponSet* weapons = PlayerComponent->gameObject().GetComponentInChildren<WeaponSet>(true);
  if (weapons == nullptr) ThrowMissing("the player has no WeaponSet");  // one log line, no crash
  weapons->GiveAllWeapons();
}

}  // namespace ds
