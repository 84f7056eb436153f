#include "combat/bullet_projectile.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"
#include "platform/render/mesh_renderer.h"

namespace ds {

namespace {

// The landed bullet gives the controls back this many seconds of game time later.
constexpr double kControlsBackDelay = 1.5;
// The main camera's far clip during the flight: it shows almost nothing.
constexpr float kFlightFarClip = 1.0f;

}  // namespace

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
      .Field("initialPos", &BulletProjectile::initialPos)
      .Field("finalPos", &BulletProjectile::finalPos)
      .Field("intialScale", &BulletProjectile::intialScale)
      .Field("finalScale", &BulletProjectile::finalScale)
      .Field("intialTimeScale", &BulletProjectile::intialTimeScale)
      .Field("finalTimeScale", &BulletProjectile::finalTimeScale)
      .Field("TimetoLerp", &BulletProjectile::TimetoLerp)
      .Field("t", &BulletProjectile::t)
      .Field("initialWait", &BulletProjectile::initialWait)
      .Field("AllowLerp", &BulletProjectile::AllowLerp)
      .Field("actualCamFarClipPlane", &BulletProjectile::actualCamFarClipPlane)
      .Field("PlayerComponent", &BulletProjectile::PlayerComponent)
      .Op("AllowBulletLerp", &BulletProjectile::AllowBulletLerp)
      .Op("ReActivatePlayerControls", &BulletProjectile::ReActivatePlayerControls);
}

template <class F>
void BulletProjectile::Step(std::string_view callback, F&& step) {
  gameObject().world().Guarded(*this, callback, std::forward<F>(step));
}

// Showing the group again later (a scene event, a second last kill) must not
// replay the flight: it runs once per mission.
void BulletProjectile::OnEnabled() {
  if (flightStarted_) return;
  flightStarted_ = true;
  StartFlight();
}

void BulletProjectile::StartFlight() {
  Step("OnEnabled", [&] { TouchControlsCanvas->SetActive(false); });
  Step("OnEnabled", [&] { Crosshair->SetActive(false); });
  Step("OnEnabled", [&] { AnimBorder->SetActive(true); });
  // Saved before anything can land the bullet: landing gives it back.
  Step("OnEnabled", [&] {
    actualCamFarClipPlane = Player_MainCamera->farClipPlane;
    Player_MainCamera->farClipPlane = kFlightFarClip;
  });
  initialPos = transform().position();
  GameObject* target = BulletHitObject.Get();
  // No body part hit in the whole mission: nowhere to fly, and the controls
  // are already hidden, so the bullet lands at once.
  if (target == nullptr) return Land();
  finalPos = target->transform().position();
  // Game time: the 0.15 of the last kill stretches the wait.
  Invoke("AllowBulletLerp", initialWait);
}

void BulletProjectile::AllowBulletLerp() {
  AllowLerp = true;
}

void BulletProjectile::OnFrame() {
  if (!AllowLerp) return;
  // A pause is no part of the flight: it stands still with the world, and
  // the time scale of 0 is left alone.
  const Clock& clock = host().clock();
  if (clock.timeScale() == 0.0f) return;
  // Scaled time, so the flight speeds up as the time scale rises.
  Fly(clock.deltaTimeAtCurrentScale());
  if (t >= 1.0f) Land();
}

void BulletProjectile::Fly(float step) {
  // A flight of no length (or a nonsense one) is over at once.
  t = TimetoLerp > 0.0f ? t + step / TimetoLerp : 1.0f;
  const float k = std::clamp(t, 0.0f, 1.0f);
  transform().SetPosition(glm::mix(initialPos, finalPos, k));
  transform().SetLocalScale(glm::mix(intialScale, finalScale, k));
  host().clock().SetTimeScale(intialTimeScale + (finalTimeScale - intialTimeScale) * k);
}

// The bullet has arrived (or had nowhere to go): it disappears, the border
// goes, the world runs at normal speed, and the controls come back a little
// later. The call back is scheduled whatever the scene left unset.
void BulletProjectile::Land() {
  AllowLerp = false;
  Step("Land", [&] {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (renderer == nullptr) ThrowMissing("the bullet has no MeshRenderer");
    renderer->SetEnabled(false);
  });
  Step("Land", [&] {
    GameObject* first = gameObject().child(0);
    if (first == nullptr) ThrowMissing("the bullet has no child object to hide");
    first->SetActive(false);
  });
  Step("Land", [&] { AnimBorder->SetActive(false); });
  Invoke("ReActivatePlayerControls", kControlsBackDelay);
  host().clock().SetTimeScale(1.0f);
}

void BulletProjectile::ReActivatePlayerControls() {
  Step("ReActivatePlayerControls",
       [&] { Player_MainCamera->farClipPlane = actualCamFarClipPlane; });
  Step("ReActivatePlayerControls", [&] { TouchControlsCanvas->SetActive(true); });
  Step("ReActivatePlayerControls", [&] { Crosshair->SetActive(true); });
  Step("ReActivatePlayerControls", [&] {
    GameObject* group = gameObject().parent();
    if (group == nullptr) ThrowMissing("the bullet has no group to hide");
    group->SetActive(false);
  });
  Step("ReActivatePlayerControls", [&] {
    PlayerComponent = PlayerObject->GetComponent<FPSPlayer>();
    if (!PlayerComponent) ThrowMissing("'" + PlayerObject->Path() + "' has no FPSPlayer");
    PlayerComponent->invulnerable = false;
    PlayerComponent->ShowCrosshair(true);
  });
  WeaponBehaviour* weapon = nullptr;
  Step("ReActivatePlayerControls", [&] {
    weapon = WeaponSetComponent->CurrentWeapon();
    if (weapon == nullptr) ThrowMissing("the weapon set has no current weapon");
  });
  if (weapon != nullptr) {
    Step("ReActivatePlayerControls", [&] { weapon->weaponObj->SetActive(true); });
    weapon->StartSequence(weapon->Reload(), "Reload");
  }
  host().clock().SetTimeScale(1.0f);
}

}  // namespace ds
