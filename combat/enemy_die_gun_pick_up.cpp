#include "combat/enemy_die_gun_pick_up.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"

namespace ds {

void EnemyDieGunPickUp::Describe(TypeBuilder<EnemyDieGunPickUp>& t) {
  t.Field("Guns", &EnemyDieGunPickUp::Guns)
      .Field("intialScale", &EnemyDieGunPickUp::intialScale)
      .Field("finalScale", &EnemyDieGunPickUp::finalScale)
      .Field("TimetoLerp", &EnemyDieGunPickUp::TimetoLerp)
      .Field("initialWait", &EnemyDieGunPickUp::initialWait)
      .Field("ParticlesRigidBody", &EnemyDieGunPickUp::ParticlesRigidBody)
      .Field("t", &EnemyDieGunPickUp::t)
      .Field("AllowLerp", &EnemyDieGunPickUp::AllowLerp)
      .Op("AllowScaleUp", &EnemyDieGunPickUp::AllowScaleUp);
}

// The growth is set up before the gun is chosen: a missing gun in the list
// costs its own log line, not the growth.
void EnemyDieGunPickUp::OnCreated() {
  transform().SetLocalScale(intialScale);
  Invoke("AllowScaleUp", initialWait);
  gameObject().world().Guarded(*this, "OnCreated", [&] { ShowOneGun(); });
}

void EnemyDieGunPickUp::ShowOneGun() {
  if (Guns.empty()) return;
  const int pick = random().Range(0, Guns.Length());
  Guns[static_cast<std::size_t>(pick)]->SetActive(true);
}

void EnemyDieGunPickUp::AllowScaleUp() {
  AllowLerp = true;
  ParticlesRigidBody->SetKinematic(false);
}

void EnemyDieGunPickUp::OnFrame() {
  if (!AllowLerp) return;
  // No growth time: full size at once.
  t = TimetoLerp > 0.0f ? t + time().deltaTime() / TimetoLerp : 1.0f;
  transform().SetLocalScale(glm::mix(intialScale, finalScale, std::clamp(t, 0.0f, 1.0f)));
  if (t >= 1.0f) AllowLerp = false;
}

}  // namespace ds
