/*
 * Fires an NPC's gun on a timer. Attack and StopAttack only set or clear the target; OnFrame does
 * the shooting once the time in nextShot_ has come, and Shoot turns the stored aim point into a
 * chance roll, a ray and a delivered hit. The target only decides whether the gun fires. Shots go
 * to aimPoint_, so Attack has to be called again as the target moves.
 */
#include "platform/fps/npc_attack.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/fps/weapon_hits.h"
#include "platform/physics/collider.h"

namespace ds {

void NpcAttack::Describe(TypeBuilder<NpcAttack>& t) {
  t.Field("damage", &NpcAttack::damage)
      .Field("fireRate", &NpcAttack::fireRate)
      .Field("accuracy", &NpcAttack::accuracy)
      .Field("range", &NpcAttack::range)
      .Field("reactionTime", &NpcAttack::reactionTime)
      .Field("muzzleFlashTime", &NpcAttack::muzzleFlashTime)
      .Field("force", &NpcAttack::force)
      .Field("muzzleOffset", &NpcAttack::muzzleOffset)
      .Field("muzzleFlash", &NpcAttack::muzzleFlash)
      .Field("fireSound", &NpcAttack::fireSound)
      .Op("StopAttack", &NpcAttack::StopAttack)
      .Op("HideMuzzleFlash", &NpcAttack::HideMuzzleFlash);
}

void NpcAttack::Attack(GameObject* target, glm::vec3 aimPoint) {
  aimPoint_ = aimPoint;
  // A repeated call for the same target only refreshes the aim point; restarting the reaction time
  // here would put the first shot off on every call.
  if (target == target_.Get()) return;
  target_ = target;
  nextShot_ = time().time() + reactionTime;
}

void NpcAttack::StopAttack() {
  target_ = nullptr;
}

void NpcAttack::OnDisabled() {
  StopAttack();
  HideMuzzleFlash();
}

float NpcAttack::HitChance(float distance) const {
  // With accuracy 0.5 and range 30 the chance is 0.5 at the muzzle, 0.375 at 15 and 0.25 at 30;
  // the floor under range avoids a division by zero.
  const float falloff = 1.0f - 0.5f * std::clamp(distance / std::max(range, 1e-3f), 0.0f, 1.0f);
  return std::clamp(accuracy, 0.0f, 1.0f) * falloff;
}

void NpcAttack::OnFrame() {
  if (!attacking() || time().time() < nextShot_) return;
  nextShot_ = time().time() + fireRate;
  Shoot();
}

void NpcAttack::Shoot() {
  ++shotsFired_;
  GameObject& self = NpcBody(gameObject());
  const glm::vec3 origin = transform().TransformPoint(muzzleOffset);
  if (!fireSound.empty()) host().Service<AudioSystem>().PlayClipAtPoint(fireSound, origin);
  if (GameObject* flash = muzzleFlash.Get()) {
    flash->SetActive(true);
    Invoke("HideMuzzleFlash", muzzleFlashTime);
  }
  const glm::vec3 toTarget = aimPoint_ - origin;
  const float distance = glm::length(toTarget);
  if (distance <= 0.0f || distance > range) return;
  // The roll comes first so every shot draws the same amount of randomness.
  if (random().Value() > HitChance(distance)) return;
  // The ray takes whatever collider it meets, which need not belong to the target.
  auto hit = CastShot(host().Service<PhysicsWorld>(), origin, toTarget, range, &self);
  if (!hit) return;
  Hit shot;
  shot.damage = damage;
  shot.direction = toTarget / distance;
  shot.point = hit->point;
  shot.attackerPosition = self.transform().position();
  shot.attacker = &self;
  shot.collider = hit->collider;
  shot.force = force;
  DeliverHit(hit->collider->gameObject(), shot);
}

void NpcAttack::HideMuzzleFlash() {
  if (GameObject* flash = muzzleFlash.Get()) flash->SetActive(false);
}

}  // namespace ds
