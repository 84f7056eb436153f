// A stand-in for the enemy's health until its own source is in the build: it
// takes damage as the real one does (nothing once dead, never below 0) and
// does nothing else. Tests read only what the hit boxes use of it.
#include "combat/character_damage.h"

namespace ds {

void CharacterDamage::Describe(TypeBuilder<CharacterDamage>& t) {
  t.Field("hitPoints", &CharacterDamage::hitPoints)
      .Field("KilledByExplosion", &CharacterDamage::KilledByExplosion)
      .Field("KilledByHeadShot", &CharacterDamage::KilledByHeadShot);
}

void CharacterDamage::ApplyDamage(float damage, glm::vec3, glm::vec3, Transform*, bool, bool,
                                  Rigidbody*, float) {
  if (hitPoints <= 0.0f) return;
  hitPoints = hitPoints - damage > 0.0f ? hitPoints - damage : 0.0f;
}

void CharacterDamage::ReceiveHit(const Hit& hit) {
  ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, nullptr, hit.fromPlayer,
              hit.explosion, nullptr, 0.0f);
}

void CharacterDamage::DeactivateEnemyHealthBar() {}
void CharacterDamage::Die() {}
void CharacterDamage::RagDollDie(Rigidbody*, float) {}
Sequence CharacterDamage::ApplyForce(Rigidbody*, float) {
  co_return;
}
Sequence CharacterDamage::DelayRagdollActive(Rigidbody*) {
  co_return;
}
void CharacterDamage::RemoveMesh() {}
void CharacterDamage::CopyTransformsRecurse(Transform&, Transform&) {}
void CharacterDamage::OnEnabled() {}
void CharacterDamage::OnFrame() {}

}  // namespace ds
