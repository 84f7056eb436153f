// A stand-in for the kill camera's bullet until its flight is built: it
// keeps the fields and marks the flight started when it is first shown.
#include "combat/bullet_projectile.h"

#include "platform/fps/fps_player.h"
#include "platform/fps/weapon_set.h"

namespace ds {

void BulletProjectile::Describe(TypeBuilder<BulletProjectile>& t) {
  t.Field("TouchControlsCanvas", &BulletProjectile::TouchControlsCanvas)
      .Field("Crosshair", &BulletProjectile::Crosshair)
      .Field("AnimBorder", &BulletProjectile::AnimBorder)
      .Field("PlayerObject", &BulletProjectile::PlayerObject)
      .Field("Player_MainCamera", &BulletProjectile::Player_MainCamera)
      .Field("WeaponSetComponent", &BulletProjectile::WeaponSetComponent)
      .Field("BulletHitObject", &BulletProjectile::BulletHitObject)
      .Field("upperDistanceLimit", &BulletProjectile::upperDistanceLimit)
      .Field("LastKillForce", &BulletProjectile::LastKillForce)
      .Field("intialScale", &BulletProjectile::intialScale)
      .Field("finalScale", &BulletProjectile::finalScale)
      .Field("intialTimeScale", &BulletProjectile::intialTimeScale)
      .Field("finalTimeScale", &BulletProjectile::finalTimeScale)
      .Field("TimetoLerp", &BulletProjectile::TimetoLerp)
      .Field("initialWait", &BulletProjectile::initialWait)
      .Op("AllowBulletLerp", &BulletProjectile::AllowBulletLerp)
      .Op("ReActivatePlayerControls", &BulletProjectile::ReActivatePlayerControls);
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
