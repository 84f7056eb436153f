#include "mission/map_trigger.h"

#include <string>

#include "armory/gun_table.h"
#include "core/int_math.h"
#include "core/save_keys.h"
#include "mission/game_play.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/world.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/physics/collider.h"
#include "platform/sdk/camera_shake.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds {

void MapTrigger::Describe(TypeBuilder<MapTrigger>& t) {
  t.Field("OnTrigger", &MapTrigger::OnTrigger)
      .Field("DelayTrigger", &MapTrigger::DelayTrigger)
      .Field("OnSliderComplete", &MapTrigger::OnSliderComplete)
      .Field("TriggerExit", &MapTrigger::TriggerExit)
      .Field("killAllEnemiesDialog", &MapTrigger::killAllEnemiesDialog)
      .Field("temp", &MapTrigger::temp)
      .Field("game", &MapTrigger::game)
      .Field("isGrenade", &MapTrigger::isGrenade)
      .Field("SimpleTrigger", &MapTrigger::SimpleTrigger)
      .Field("isSlider", &MapTrigger::isSlider)
      .Field("plantingSlider", &MapTrigger::plantingSlider)
      .Field("ShakeCam", &MapTrigger::ShakeCam)
      .Field("Shake_Magnitude", &MapTrigger::Shake_Magnitude)
      .Field("Shake_Roughness", &MapTrigger::Shake_Roughness)
      .Field("Shake_fadeinTime", &MapTrigger::Shake_fadeinTime)
      .Field("Shake_fadeoutTime", &MapTrigger::Shake_fadeoutTime)
      .Field("cameraShakeService", &MapTrigger::cameraShakeService)
      .Op("TriggerDelay", &MapTrigger::TriggerDelay)
      .Op("TriggerDelays", &MapTrigger::TriggerDelays)
      .Op("ActivateCamShake", &MapTrigger::ActivateCamShake);
}

void MapTrigger::OnFirstFrame() {
  if (!game) game = gameObject().world().FindObjectOfType<GamePlay>();
}

void MapTrigger::OnTriggerEnter(Collider& other) {
  if (!temp || !other.gameObject().CompareTag(kPlayerTag)) return;
  temp = false;
  if (SimpleTrigger) {
    OnTrigger.Raise();
    return;
  }
  // Reached too early: the player has to step out and back in once the
  // fighting is over.
  if (!AllEnemiesDead()) {
    StartSequence(ShowReminder(), "ShowReminder");
    return;
  }
  if (isGrenade) HandOutGrenades();
  OnTrigger.Raise();
  PlayOwnSound();
  StartSequence(CompleteAfterExit(), "CompleteAfterExit");
}

// An empty bar fills in five seconds of game time; stepping out pauses it.
void MapTrigger::OnTriggerStay(Collider& other) {
  if (!isSlider || !other.gameObject().CompareTag(kPlayerTag)) return;
  Slider& bar = *plantingSlider;
  bar.SetValue(bar.value + kPlantingPerSecond * time().deltaTime());
  if (bar.value < kPlantingFull) return;
  isSlider = false;
  OnSliderComplete.Raise();
}

// Any body leaving arms the volume again, whoever it is.
void MapTrigger::OnTriggerExit(Collider&) {
  temp = true;
  TriggerExit.Raise();
}

void MapTrigger::TriggerDelay(float delaytime) {
  StartSequence(TriggerDelays(delaytime), "TriggerDelays");
}

Sequence MapTrigger::TriggerDelays(float delaytime) {
  co_await WaitSeconds(delaytime);
  DelayTrigger.Raise();
  ActivateCamShake();
}

void MapTrigger::ActivateCamShake() {
  if (!ShakeCam) return;
  cameraShakeService->ShakeOnce(Shake_Magnitude, Shake_Roughness, Shake_fadeinTime,
                                Shake_fadeoutTime);
}

Sequence MapTrigger::ShowReminder() {
  killAllEnemiesDialog->SetActive(true);
  co_await WaitSeconds(kReminderSeconds);
  killAllEnemiesDialog->SetActive(false);
}

Sequence MapTrigger::CompleteAfterExit() {
  co_await WaitSeconds(kExitSeconds);
  GamePlay* mission = GamePlay::instance(host());
  if (mission == nullptr) ThrowMissing("there is no mission to complete");
  mission->LevelCompleted();
}

bool MapTrigger::AllEnemiesDead() const {
  return game->Enemieskilled >= game->Record().Enemies;
}

// The supply goes into the save and into the player's hand at once: a
// grenade thrown before the mission ends saves the count in hand, which
// must already hold the supply.
void MapTrigger::HandOutGrenades() {
  store().AddInt(keys::TotalGrenade.name, kGrenadesPerSupply);
  World& world = gameObject().world();
  world.Guarded(*this, "OnTriggerEnter", [&] {
    WeaponBehaviour& grenades = *game->weapon[kGrenadeSlot];
    grenades.ammo = SaturatingAdd(grenades.ammo, kGrenadesPerSupply);
    game->grenade->text = std::to_string(grenades.ammo);
  });
}

// A missing sound costs one log line, not the exit.
void MapTrigger::PlayOwnSound() {
  gameObject().world().Guarded(*this, "OnTriggerEnter", [&] {
    auto* sound = gameObject().GetComponent<AudioSource>();
    if (sound == nullptr) ThrowMissing("'" + gameObject().Path() + "' has no AudioSource");
    sound->Play();
  });
}

}  // namespace ds
