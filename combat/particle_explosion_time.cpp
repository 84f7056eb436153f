/*
 * Delays an effect's second stage: being enabled starts a sequence that waits `Time` seconds, then
 * activates child 0. The child is looked up after the wait, and its absence is reported then.
 */
#include "combat/particle_explosion_time.h"

#include "platform/engine/world.h"

namespace ds {

void ParticleExplosionTime::Describe(TypeBuilder<ParticleExplosionTime>& t) {
  t.Field("Time", &ParticleExplosionTime::Time);
}

void ParticleExplosionTime::OnEnabled() {
  StartSequence(ShowSecondStage(), "ShowSecondStage");
}

Sequence ParticleExplosionTime::ShowSecondStage() {
  co_await WaitSeconds(Time);
  GameObject* second = gameObject().child(0);
  if (second == nullptr) ThrowMissing("'" + gameObject().Path() + "' has no child to show");
  second->SetActive(true);
}

}  // namespace ds
