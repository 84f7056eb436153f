#include "platform/fps/fps_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/type_info.h"
#include "platform/engine/world.h"
#include "platform/fps/framework_keys.h"
#include "platform/fps/input_state.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/mission_hooks.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/text.h"

namespace ds {
namespace {

constexpr Color kHealthRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kHealthYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr double kBulletTimeCheckInterval = 0.1;
constexpr float kTimeScaleSnap = 0.05f;

// HUD pieces are optional: a headless mission may have none of them.
void SetShown(const ObjectRef& ref, bool shown) {
  if (GameObject* object = ref.Get()) object->SetActive(shown);
}

float MoveTowards(float from, float to, float maxStep) {
  if (std::abs(to - from) <= maxStep) return to;
  return from + std::copysign(maxStep, to - from);
}

bool IsRedZone(const Collider& other) {
  return other.gameObject().name() == "TheRedZone";
}

// Calls "Use" on every enabled component of `target` that has it, with no
// argument or with the user's object. A missing reference inside one ends
// only that call, and is logged against that component.
void CallUse(GameObject& target, GameObject& user) {
  World& world = user.world();
  for (std::size_t i = 0; i < target.componentCount(); ++i) {
    Component* component = target.component(i);
    const TypeInfo* type = component->type();
    const OperationInfo* use = type ? type->FindOperation("Use") : nullptr;
    if (!use || !component->isActiveAndEnabled()) continue;
    if (use->argument == ArgKind::kNone) {
      world.Guarded(*component, "Use", [&] { use->call(*component, Value{}); });
    } else if (use->argument == ArgKind::kObject) {
      world.Guarded(*component, "Use", [&] { use->call(*component, Value{ObjectRef(&user)}); });
    }
  }
}

}  // namespace

void FPSPlayer::Describe(TypeBuilder<FPSPlayer>& t) {
  t.Field("hitPoints", &FPSPlayer::hitPoints)
      .Field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
      .Field("armorAmount", &FPSPlayer::armorAmount)
      .Field("invulnerable", &FPSPlayer::invulnerable)
      .Field("restarting", &FPSPlayer::restarting)
      .Field("reticleColor", &FPSPlayer::reticleColor)
      .Field("crosshair", &FPSPlayer::crosshair)
      .Field("hitMarker", &FPSPlayer::hitMarker)
      .Field("waveDisplay", &FPSPlayer::waveDisplay)
      .Field("warmupDisplay", &FPSPlayer::warmupDisplay)
      .Field("healthText", &FPSPlayer::healthText)
      .Field("normalHealthColor", &FPSPlayer::normalHealthColor)
      .Field("deathFade", &FPSPlayer::deathFade)
      .Field("deathFadeTime", &FPSPlayer::deathFadeTime)
      .Field("dieSound", &FPSPlayer::dieSound)
      .Field("allowBulletTime", &FPSPlayer::allowBulletTime)
      .Field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed)
      .Field("enterBulletTimeSound", &FPSPlayer::enterBulletTimeSound)
      .Field("exitBulletTimeSound", &FPSPlayer::exitBulletTimeSound)
      .Field("bulletTimeDuration", &FPSPlayer::bulletTimeDuration)
      .Field("useReach", &FPSPlayer::useReach)
      .Field("HeadShotInd", &FPSPlayer::HeadShotInd)
      .Field("HeadShotInd_LifeTime", &FPSPlayer::HeadShotInd_LifeTime)
      .Field("MedicInstPanel", &FPSPlayer::MedicInstPanel)
      .Field("MedicInst_LifeTime", &FPSPlayer::MedicInst_LifeTime)
      .Field("HeadShotCountTxt", &FPSPlayer::HeadShotCountTxt)
      .Field("MedicInstTxt", &FPSPlayer::MedicInstTxt)
      .Field("MedicKitAwardedTxt", &FPSPlayer::MedicKitAwardedTxt)
      .Field("headShot_Squish", &FPSPlayer::headShot_Squish)
      .Field("headShot_vocal", &FPSPlayer::headShot_vocal)
      .Op("ApplyDamage", &FPSPlayer::ApplyDamage)
      .Op("ActivateBulletTime", &FPSPlayer::ActivateBulletTime)
      .Op("ShowHeadShotInd", &FPSPlayer::ShowHeadShotInd)
      .Op("ShowMedicInstPanel", &FPSPlayer::ShowMedicInstPanel)
      .Op("DeActivateHeadShotInd", &FPSPlayer::DeActivateHeadShotInd)
      .Op("DeActivateMedicInstPanel", &FPSPlayer::DeActivateMedicInstPanel);
}

// The vest is bought for one mission: it is read once, as the player appears,
// so the mission's health bars see the armoured hit points.
void FPSPlayer::OnCreated() {
  preArmorHitPoints = hitPoints;
  if (store().GetInt(framework_keys::kReduceDamage) == 1) {
    hitPoints += armorAmount;
  } else {
    armorAmount = 0.0f;
  }
  const bool waves = store().GetInt(framework_keys::kGameType) == 2;
  SetShown(waveDisplay, waves);
  SetShown(warmupDisplay, waves);
  ShowHealth();
}

// The mission controller installs its hooks as it is created, so test mode is
// asked for only once every object exists.
void FPSPlayer::OnFirstFrame() {
  if (hooks().TestMode()) invulnerable = true;
}

void FPSPlayer::OnFrame() {
  ReadControls();
  EaseTimeScale();
}

void FPSPlayer::ReadControls() {
  const InputRecord& input = host().Service<InputState>().record;
  // A pause asked for while the scene reloads would freeze the next one: the
  // time scale outlives the scene.
  if (restarting) {
    zoomed_ = false;
    return;
  }
  if (input.pausePress || input.menuPress) hooks().RequestPause();

  const bool canAct = CanAct();
  zoomed_ = canAct && input.zoomHold;
  if (canAct && input.bulletTimePress && allowBulletTime) StartBulletTime(bulletTimeDuration);
  if (!input.useHold) {
    useSpent_ = false;
  } else if (canAct && !useSpent_) {
    UseInReach();
  }
}

// Dead or paused, the player's actions wait; the pause itself is still asked for.
bool FPSPlayer::CanAct() const {
  return !isDead() && time().timeScale() > 0.0f;
}

// One use per hold: held while walking up to an object, it is used once in
// reach; the next use needs a new press.
void FPSPlayer::UseInReach() {
  Camera* camera = Camera::Main(host().world());
  if (!camera) return;
  const Transform& view = camera->transform();
  const std::uint32_t notPlayer = kDefaultRaycastLayers & ~LayerBit(gameObject().layer());
  auto hit =
      host().Service<PhysicsWorld>().Raycast(view.position(), view.forward(), useReach, notPlayer);
  if (!hit || !hit->collider->gameObject().CompareTag(kUsableTag)) return;
  useSpent_ = true;
  CallUse(hit->collider->gameObject(), gameObject());
}

void FPSPlayer::OnDisabled() {
  // The bullet-time sequence stopped with the object; do not leave the world
  // running slowly behind it. A pause stays a pause: under the mission's
  // pause hold normal speed is what comes back when the hold ends.
  if (bulletTimeActive_ || followingTimeScale_) {
    Clock& clock = host().clock();
    if (clock.timeScaleUnderHold() > 0.0f) clock.SetTimeScale(1.0f);
    StopFollowingTimeScale();
  }
  bulletTimeActive_ = false;
  zoomed_ = false;  // a hidden player aims at nothing
}

void FPSPlayer::OnTriggerEnter(Collider& other) {
  if (IsRedZone(other)) hooks().SetInRedZone(true);
}

void FPSPlayer::OnTriggerExit(Collider& other) {
  if (IsRedZone(other)) hooks().SetInRedZone(false);
}

void FPSPlayer::ReceiveHit(const Hit& hit) {
  ApplyDamage(hit.damage);
}

void FPSPlayer::ApplyDamage(float damage) {
  if (invulnerable || isDead() || !(damage > 0.0f)) return;
  hitPoints -= damage;
  if (hitPoints < kDeathHitPoints) {
    hitPoints = 0.0f;
    Die();
  }
  ShowHealth();
}

void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
  if (hitPoints < 1.0f) return;
  if (hitPoints + healAmt > maximumHitPoints) {
    hitPoints = maximumHitPoints;
  } else if (healAmt < 0.0f && !isHungryThirsty) {
    ApplyDamage(-healAmt);
  } else {
    hitPoints += healAmt;
  }
  ShowHealth();
}

float FPSPlayer::armorLeft() const {
  return std::clamp(hitPoints - preArmorHitPoints, 0.0f, armorAmount);
}

void FPSPlayer::Die() {
  PlaySound(dieSound);
  // The revive turns looking back on.
  for (LookController* look : gameObject().GetComponentsInChildren<LookController>()) {
    look->SetEnabled(false);
  }
  hooks().LevelFailed();
  StartSequence(DeathFade(), "DeathFade");
}

Sequence FPSPlayer::DeathFade() {
  SetShown(deathFade, true);
  co_await WaitSeconds(deathFadeTime);
  SetShown(deathFade, false);
  // A revive during the fade has already brought the player back.
  if (isDead()) hooks().LevelFailed();
}

void FPSPlayer::ShowHealth() {
  Text* text = healthText.Get();
  if (!text) return;
  // Printed from the float itself, so no integer conversion can overflow;
  // adding 0 turns -0 into 0.
  char number[64];
  const double shown = double(std::nearbyint(hitPoints)) + 0.0;  // halves to even
  std::snprintf(number, sizeof number, "%.0f", shown);
  text->text = number;
  if (hitPoints <= 25.0f) {
    text->color = kHealthRed;
  } else if (hitPoints <= 40.0f) {
    text->color = kHealthYellow;
  } else {
    text->color = normalHealthColor;
  }
}

Sequence FPSPlayer::ActivateBulletTime(float duration) {
  if (bulletTimeActive_) co_return;  // the running one keeps its own end
  bulletTimeActive_ = true;
  enterSoundPlayed_ = false;
  const double start = time().time();
  do {
    co_await WaitSeconds(kBulletTimeCheckInterval);
  } while (time().time() - start < duration);
  bulletTimeActive_ = false;
}

void FPSPlayer::StartBulletTime(float duration) {
  StartSequence(ActivateBulletTime(duration), "ActivateBulletTime");
}

// Every frame, not only after a bullet time: whoever slowed the world, the
// player controller brings it back to normal speed. A pause is not a slow
// world: 0 stays 0 until the mission lifts it (resume, revive, leaving).
void FPSPlayer::EaseTimeScale() {
  if (!allowBulletTime) return;
  Clock& clock = host().clock();
  if (clock.timeScale() == 0.0f) return;
  // At the scale as it is now: a pause asked for earlier in this frame (by
  // this very controller's pause control) has already made it 0.
  const float step = kBulletTimeEaseRate * clock.deltaTimeAtCurrentScale();
  if (bulletTimeActive_) {
    if (!enterSoundPlayed_) {
      PlaySound(enterBulletTimeSound);
      enterSoundPlayed_ = true;
      exitSoundPending_ = true;
    }
    const float scale = MoveTowards(clock.timeScale(), bulletTimeSpeed, step);
    clock.SetTimeScale(scale);
    FollowTimeScale(scale);
    return;
  }
  if (exitSoundPending_) {
    PlaySound(exitBulletTimeSound);
    exitSoundPending_ = false;
  }
  float scale = MoveTowards(clock.timeScale(), 1.0f, step);
  if (std::abs(scale - 1.0f) <= kTimeScaleSnap) scale = 1.0f;
  clock.SetTimeScale(scale);
  if (!followingTimeScale_) return;
  if (scale == 1.0f) {
    StopFollowingTimeScale();
  } else {
    FollowTimeScale(scale);
  }
}

// Sounds slow down with the world, and physics keeps its number of steps per
// real second so that slow motion stays smooth.
void FPSPlayer::FollowTimeScale(float scale) {
  Clock& clock = host().clock();
  if (!followingTimeScale_) {
    normalFixedStep_ = clock.fixedDeltaTime();
    followingTimeScale_ = true;
  }
  clock.SetFixedDeltaTime(normalFixedStep_ * scale);  // a scale of 0 is refused
  for (AudioSource* source : host().world().FindObjectsOfType<AudioSource>(true)) {
    source->pitch = scale;
  }
}

void FPSPlayer::StopFollowingTimeScale() {
  if (!followingTimeScale_) return;
  followingTimeScale_ = false;
  host().clock().SetFixedDeltaTime(normalFixedStep_);
  for (AudioSource* source : host().world().FindObjectsOfType<AudioSource>(true)) {
    source->pitch = 1.0f;
  }
}

void FPSPlayer::PlaySound(const std::string& clip) {
  if (clip.empty()) return;
  AudioSource* source = gameObject().GetComponent<AudioSource>();
  if (source && source->isActiveAndEnabled()) {
    source->PlayOneShot(clip);
  } else {
    host().Service<AudioSystem>().PlayClipAtPoint(clip, transform().position());
  }
}

void FPSPlayer::ShowHeadShotInd() {
  SetShown(HeadShotInd, true);
  Invoke("DeActivateHeadShotInd", HeadShotInd_LifeTime);
}

void FPSPlayer::ShowMedicInstPanel() {
  SetShown(MedicInstPanel, true);
  Invoke("DeActivateMedicInstPanel", MedicInst_LifeTime);
}

void FPSPlayer::DeActivateHeadShotInd() {
  SetShown(HeadShotInd, false);
}

// The third headshot awarded a medkit: the next cycle starts from 0 with the
// hint text back in place.
void FPSPlayer::DeActivateMedicInstPanel() {
  SetShown(MedicInstPanel, false);
  if (hooks().HeadShotCount() != 3) return;
  hooks().SetHeadShotCount(0);
  SetShown(MedicInstTxt, true);
  SetShown(MedicKitAwardedTxt, false);
}

void FPSPlayer::ShowCrosshair(bool shown) {
  SetShown(crosshair, shown);
  SetShown(hitMarker, shown);
}

MissionHooks& FPSPlayer::hooks() const {
  return host().Service<MissionHooks>();
}

}  // namespace ds
