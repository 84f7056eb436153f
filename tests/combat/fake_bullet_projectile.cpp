// A stand-in for the kill camera's bullet until its own source is in the
// build: it only holds the body part the player hit last.
#include "combat/bullet_projectile.h"

namespace ds {

void BulletProjectile::Describe(TypeBuilder<BulletProjectile>& t) {
  t.Field("BulletHitObject", &BulletProjectile::BulletHitObject);
}

void BulletProjectile::AllowBulletLerp() {}
void BulletProjectile::ReActivatePlayerControls() {}
void BulletProjectile::OnEnabled() {}
void BulletProjectile::OnFrame() {}

}  // namespace ds
