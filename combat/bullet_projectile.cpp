// A stand-in for the kill camera's bullet until its flight is built: it
// keeps the fields and marks the flight started when it is first shown.
#include "combat/bullet_projectile.h"

#include "platform/fps/fps_player.h"
#include "platform/fps/weapon_set.h"

namespace ds {

void BulletProjectile::Describe(TypeBuilder<BulletProjectile>& t) {
  t.Field("WeaponSetComponent", &BulletProjectile::WeaponSetComponent)
      .Field("BulletHitObject", &BulletProjectile::BulletHitObject)
      .Field("upperDistanceLimit", &BulletProjectile::upperDistanceLimit)
      .Field("LastKillForce", &BulletProjectile::LastKillForce);
}

void BulletProjectile::AllowBulletLerp() {
  AllowLerp = true;
}

void BulletProjectile::ReActivatePlayerControls() {}

void BulletProjectile::OnEnabled() {
  flightStarted_ = true;
}

void BulletProjectile::OnFrame() {}

}  // namespace ds
