/*
 * Runs a door from locked to destroyable to destroyed. ActiveDoor unlocks it, ReceiveHit passes
 * the player's shots to DoorHit, and the shot that uses up Health raises the event and then calls
 * Shatter.
 */
#include "combat/door_script.h"

#include "platform/animation/animator.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/world.h"
#include "platform/sdk/mesh_fracture.h"

namespace ds {

void DoorScript::Describe(TypeBuilder<DoorScript>& t) {
  t.Field("OnDoorDestroyed", &DoorScript::OnDoorDestroyed)
      .Field("Health", &DoorScript::Health)
      .Field("destroyed", &DoorScript::destroyed)
      .Field("destroyable", &DoorScript::destroyable)
      .Field("TargetFragments", &DoorScript::TargetFragments)
      .Field("life_Time", &DoorScript::life_Time)
      .Op("ActiveDoor", &DoorScript::ActiveDoor)
      .Op("DoorHit", &DoorScript::DoorHit);
}

// A locked door stands still.
void DoorScript::OnFirstFrame() {
  if (!destroyable) SetAnimationOn(false);
}

void DoorScript::ActiveDoor() {
  destroyable = true;
  SetAnimationOn(true);
}

void DoorScript::SetAnimationOn(bool on) {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(on);
}

// Only the player's shots wear the door down; blasts and enemy fire do not.
void DoorScript::ReceiveHit(const Hit& hit) {
  if (hit.fromPlayer && !hit.explosion) DoorHit();
}

void DoorScript::DoorHit() {
  // Shots at a locked door cost it no health, and a destroyed door cannot raise its event twice.
  if (destroyed || !destroyable) return;
  Health -= kDamagePerHit;
  // From 100 the fifth hit reaches 0 and breaks it; from 50 the third does, at -10.
  if (Health > 0) return;
  // Set before the event, so a listener that calls DoorHit again is turned away by the check
  // above.
  destroyed = true;
  OnDoorDestroyed.Raise();
  Shatter();
}

void DoorScript::Shatter() {
  auto* fracture = gameObject().world().FindObjectOfType<MeshFracture>();
  // By now the door already counts as destroyed and its event has been raised, so only the pieces
  // are lost.
  if (fracture == nullptr) {
    log().Write("DoorScript on '" + gameObject().Path() + "': the scene has no MeshFracture");
    return;
  }
  // The fracture object belongs to the scene, not to this door, so its settings are written before
  // each Explode.
  fracture->targetFragmentCount = TargetFragments;
  fracture->fragmentLifetime = life_Time;
  fracture->cuttingStyle = MeshFractureStyle::RectangularRandom;
  fracture->Explode(&gameObject());
}

}  // namespace ds
