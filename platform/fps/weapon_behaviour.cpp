/*
 * Runs a player weapon from the frame's input record: gun, melee weapon or grenade, chosen by its
 * fields. The trigger goes through Fire, which asks CanFire and then hands over to ThrowGrenade,
 * Melee or Shoot. Bullets and swings both end in Strike, which casts from the camera and delivers
 * the hit. Reload and Swing are sequences that wait partway, so the reloading and meleeActive
 * flags hold off other actions in the meantime, and nextFireTime_ spaces out the shots.
 */
#include "platform/fps/weapon_behaviour.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/fps/framework_keys.h"
#include "platform/fps/grenade.h"
#include "platform/fps/input_state.h"
#include "platform/fps/mission_hooks.h"
#include "platform/fps/weapon_hits.h"
#include "platform/physics/collider.h"

namespace ds {

namespace {
// The last tutorial grenade is judged this long after it leaves the hand.
constexpr double kGrenadeCheckDelay = 4.0;
// How far ahead of the aim, along its forward direction, a thrown grenade starts.
constexpr float kThrowOffset = 0.5f;
}  // namespace

void WeaponBehaviour::Describe(TypeBuilder<WeaponBehaviour>& t) {
  t.Field("haveWeapon", &WeaponBehaviour::haveWeapon)
      .Field("bulletsPerClip", &WeaponBehaviour::bulletsPerClip)
      .Field("bulletsToReload", &WeaponBehaviour::bulletsToReload)
      .Field("bulletsLeft", &WeaponBehaviour::bulletsLeft)
      .Field("ammo", &WeaponBehaviour::ammo)
      .Field("reloading", &WeaponBehaviour::reloading)
      .Field("shooting", &WeaponBehaviour::shooting)
      .Field("maxAmmo", &WeaponBehaviour::maxAmmo)
      .Field("force", &WeaponBehaviour::force)
      .Field("damage", &WeaponBehaviour::damage)
      .Field("fireRate", &WeaponBehaviour::fireRate)
      .Field("range", &WeaponBehaviour::range)
      .Field("reloadTime", &WeaponBehaviour::reloadTime)
      .Field("semiAuto", &WeaponBehaviour::semiAuto)
      .Field("fireModeSwitch", &WeaponBehaviour::fireModeSwitch)
      .Field("meleeSwingDelay", &WeaponBehaviour::meleeSwingDelay)
      .Field("meleeRange", &WeaponBehaviour::meleeRange)
      .Field("hitMarkerTime", &WeaponBehaviour::hitMarkerTime)
      .Field("weaponObj", &WeaponBehaviour::weaponObj)
      .Field("hitMarker", &WeaponBehaviour::hitMarker)
      .Field("flashlight", &WeaponBehaviour::flashlight)
      .Field("shotCamera", &WeaponBehaviour::shotCamera)
      .Field("fireSound", &WeaponBehaviour::fireSound)
      .Field("reloadSound", &WeaponBehaviour::reloadSound)
      .Field("emptySound", &WeaponBehaviour::emptySound)
      .Field("zoomFov", &WeaponBehaviour::zoomFov)
      .Field("isGrenade", &WeaponBehaviour::isGrenade)
      .Field("throwSpeed", &WeaponBehaviour::throwSpeed)
      .Field("fuseTime", &WeaponBehaviour::fuseTime)
      .Field("explosionRadius", &WeaponBehaviour::explosionRadius)
      .Op("Reload", &WeaponBehaviour::Reload)
      .Op("HideHitMarker", &WeaponBehaviour::HideHitMarker)
      .Op("ToggleFireMode", &WeaponBehaviour::ToggleFireMode)
      .Op("ToggleFlashlight", &WeaponBehaviour::ToggleFlashlight);
}

void WeaponBehaviour::OnFrame() {
  // Firing lasts from a shot until the gun could fire again, so a held
  // trigger reads as one stretch of shooting rather than a flicker per shot.
  shooting = shooting && time().time() < nextFireTime_;
  const InputRecord& input = host().Service<InputState>().record;
  if (input.zoomPress) SetZoom(!zoomed);
  // The d-pad's up direction is the controller's fire-mode button.
  if (input.fireModePress || input.xboxDpadUpPress) ToggleFireMode();
  if (input.flashlightPress) ToggleFlashlight();
  // No check is needed here, as Reload itself ends at once when there is nothing to do.
  if (input.reloadPress) StartSequence(Reload(), "Reload");
  if (input.meleePress) Melee();
  // Semi-automatic guns and grenades need a new press for each shot, while an automatic gun goes
  // on firing as long as the trigger is held.
  const bool trigger =
      (semiAuto || isGrenade) ? input.firePress : (input.fireHold || input.firePress);
  if (trigger) Fire();
}

void WeaponBehaviour::OnDisabled() {
  // Putting a weapon away cuts its reload and swing short (their sequences stop).
  reloading = false;
  meleeActive = false;
  // nextFireTime_ is left alone, so putting the weapon away and drawing it again does not shorten
  // the wait for the next shot.
  shooting = false;
  SetZoom(false);
  // A light left burning on a holstered weapon would light the scene from nowhere.
  if (GameObject* light = flashlight.Get()) light->SetActive(false);
}

void WeaponBehaviour::ToggleFireMode() {
  // Grenades keep their mode, since their trigger needs a new press in either one.
  if (fireModeSwitch && !isGrenade) semiAuto = !semiAuto;
}

void WeaponBehaviour::ToggleFlashlight() {
  if (GameObject* light = flashlight.Get()) light->SetActive(!light->activeSelf());
}

void WeaponBehaviour::SetZoom(bool zoom) {
  // Zooming in twice would save the zoomed view as the normal one and lose the real value, so a
  // repeat is ignored. A zoomFov of zero or less means the weapon cannot zoom.
  if (zoom == zoomed || (zoom && zoomFov <= 0.0f)) return;
  Camera* camera = shotCamera.Get() ? shotCamera.Get() : Camera::Main(host().world());
  if (!camera) return;
  if (zoom) {
    unzoomedFov_ = camera->fieldOfView;
    camera->fieldOfView = zoomFov;
  } else {
    camera->fieldOfView = unzoomedFov_;
  }
  zoomed = zoom;
}

bool WeaponBehaviour::CanFire() const {
  return Owned() && !reloading && !meleeActive && time().time() >= nextFireTime_;
}

bool WeaponBehaviour::Fire() {
  if (!CanFire()) return false;
  if (isGrenade) return ThrowGrenade();
  // Any positive swing delay turns the trigger into a swing, so such a weapon never reaches Shoot
  // and spends no bullets.
  if (meleeSwingDelay > 0.0f) return Melee();
  return Shoot();
}

bool WeaponBehaviour::Shoot() {
  if (bulletsLeft <= 0) {
    Play(emptySound);
    // An empty clip starts its own reload when there is spare ammo. The shot still counts as not
    // fired, and the trigger has to be read again after the reload.
    if (ammo > 0) StartSequence(Reload(), "Reload");
    return false;
  }
  // The round is spent whatever the ray meets, even if it meets nothing.
  --bulletsLeft;
  shooting = true;
  nextFireTime_ = time().time() + fireRate;
  Play(fireSound);
  Strike(range);
  return true;
}

// Shared by bullets and swings, which differ only in reach. The ray leaves from the camera and not
// from the weapon, so it follows the player's view.
void WeaponBehaviour::Strike(float reach) {
  Transform* aim = Aim();
  if (!aim) {
    log().Write("No camera to shoot from for '" + gameObject().Path() + "'");
    return;
  }
  const glm::vec3 origin = aim->position();
  const glm::vec3 direction = aim->forward();
  GameObject& owner = Owner();
  auto hit = CastShot(host().Service<PhysicsWorld>(), origin, direction, reach, &owner);
  if (!hit) return;
  Hit shot;
  shot.damage = damage;
  shot.direction = direction;
  shot.point = hit->point;
  shot.attackerPosition = owner.transform().position();
  shot.attacker = &owner;
  shot.collider = hit->collider;
  shot.fromPlayer = true;
  shot.force = force;
  // Striking a collider is not enough for the marker; DeliverHit has to return more than zero.
  if (DeliverHit(hit->collider->gameObject(), shot) > 0) ShowHitMarker();
}

bool WeaponBehaviour::Melee() {
  if (meleeActive || reloading) return false;
  meleeActive = true;
  // The longer of the two times counts: with a fireRate of 0.2 and a swing delay of 0.5, the next
  // shot waits 0.5 seconds.
  nextFireTime_ = time().time() + std::max(fireRate, meleeSwingDelay);
  StartSequence(Swing(), "Swing");
  return true;
}

Sequence WeaponBehaviour::Swing() {
  // The blow lands after the delay, along the aim at that moment and not the aim when the button
  // was pressed. If the weapon is put away during the wait, OnDisabled clears meleeActive in place
  // of the last line here.
  co_await WaitSeconds(meleeSwingDelay);
  Strike(meleeRange);
  meleeActive = false;
}

Sequence WeaponBehaviour::Reload() {
  // Both the reload button and an empty clip start this sequence, so the conditions are checked
  // here once for both. A reload already under way makes a second one end at once.
  if (reloading || isGrenade || ammo <= 0 || bulletsLeft >= bulletsPerClip) co_return;
  reloading = true;
  Play(reloadSound);
  co_await WaitSeconds(reloadTime);
  // Takes the least of the reload size, the room in the clip and the spare ammo. With a clip of
  // 30, 22 left, a reload size of 30 and 5 spare, that is the least of 30, 8 and 5: the clip goes
  // to 27 and the spare ammo to 0. Counting after the wait means a reload cut short costs no ammo.
  const int loaded = std::min({bulletsToReload, bulletsPerClip - bulletsLeft, ammo});
  bulletsLeft += loaded;
  ammo -= loaded;
  reloading = false;
}

bool WeaponBehaviour::ThrowGrenade() {
  if (!isGrenade || ammo <= 0 || time().time() < nextFireTime_) return false;
  // Grenades are counted straight from ammo; bulletsLeft plays no part.
  --ammo;
  nextFireTime_ = time().time() + fireRate;
  const MissionHooks& hooks = host().Service<MissionHooks>();
  // Outside the tutorial the new count is stored at once. During it the stored total stays
  // untouched, and throwing the last grenade schedules the check instead.
  if (!hooks.GrenadeTutorialActive()) {
    store().SetInt(framework_keys::kTotalGrenade, ammo);
  } else if (ammo == 0) {
    hooks.ScheduleGrenadeCheck(kGrenadeCheckDelay);
  }
  Transform* aim = Aim();
  // Without a camera the throw still goes ahead, from the weapon's own position and facing,
  // whereas Strike gives up.
  const Transform& from = aim ? *aim : transform();
  GameObject& owner = Owner();
  auto& thrown = host().world().CreateObject("Grenade");
  thrown.transform().SetPosition(from.position() + from.forward() * kThrowOffset);
  auto& grenade = thrown.AddComponent<Grenade>();
  grenade.velocity = from.forward() * throwSpeed;
  grenade.fuseTime = fuseTime;
  grenade.radius = explosionRadius;
  grenade.damage = damage;
  grenade.force = force;
  grenade.thrower = &owner;
  Play(fireSound);
  return true;
}

void WeaponBehaviour::ShowHitMarker() {
  GameObject* marker = hitMarker.Get();
  if (!marker) return;
  marker->SetActive(true);
  // The string has to match the name given to Op in Describe, so the two must be renamed together.
  Invoke("HideHitMarker", hitMarkerTime);
}

void WeaponBehaviour::HideHitMarker() {
  if (GameObject* marker = hitMarker.Get()) marker->SetActive(false);
}

// The weapon's own camera comes before the main one, the same order SetZoom uses, so aim and zoom
// agree on the camera. Callers must handle null, which means there is neither.
Transform* WeaponBehaviour::Aim() const {
  if (Camera* c = shotCamera.Get()) return &c->transform();
  if (Camera* c = Camera::Main(host().world())) return &c->transform();
  return nullptr;
}

GameObject& WeaponBehaviour::Owner() const {
  // The weapons hang below the player; the shooter is the whole player tree.
  return *gameObject().Root();
}

void WeaponBehaviour::Play(const std::string& clip) const {
  if (clip.empty()) return;
  host().Service<AudioSystem>().PlayClipAtPoint(clip, transform().position());
}

}  // namespace ds
