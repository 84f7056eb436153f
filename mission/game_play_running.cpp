// The running half of the mission controller: kills, the mission clock, the
// outcomes and the pause and outcome dialogs' buttons.
#include <string>
#include <utility>

#include "core/cash.h"
#include "core/game_manager.h"
#include "core/game_play_statics.h"
#include "core/int_math.h"
#include "core/save_keys.h"
#include "core/static_variables.h"
#include "mission/game_play.h"
#include "mission/level_progress.h"
#include "mission/level_story.h"
#include "mission/mission_clock.h"
#include "mission/mission_events.h"
#include "platform/app/application.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/movement_controller.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/ads_controller.h"

namespace ds {

// --- Kills and the clock -----------------------------------------------------

void GamePlay::UpdateKills() {
  Enemieskilled = SaturatingAdd(Enemieskilled, 1);
  const int target = Record().Enemies;
  Step("UpdateKills",
       [&] { KillsText->text = std::to_string(Enemieskilled) + " / " + std::to_string(target); });
  if (Enemieskilled < target) return;
  // The dying enemy plays the last-kill camera; the player holds still for it.
  StaticVariables::Of(host()).isLastEnemy = true;
  Step("UpdateKills", [&] { SetPlayerFrozen(true); });
  Invoke("DelayLastKill", kLastKillDelay);
}

void GamePlay::DelayLastKill() {
  GamePlayStatics::Of(host()).LastEnemy.Run();
  SetPlayerFrozen(false);
}

// The player's body is always kinematic: what holds it in place is its
// movement controller.
void GamePlay::SetPlayerFrozen(bool frozen) {
  auto* movement = PlayerComponent->gameObject().GetComponent<MovementController>();
  if (movement == nullptr) ThrowMissing("the player has no MovementController");
  movement->frozen = frozen;
}

void GamePlay::OnFrame() {
  if (timecheck && totaltime > 0.0f) {
    totaltime -= time().deltaTime();
    UpdateTimer(totaltime);
  }
  // Checked whether or not the clock runs: only a revive or leaving ends it.
  if (TimeIsOver()) {
    HoldStill();
    Time_Over();
  }
  if (SelectedLevels == kTutorialSlot && !onceMultikill && Enemieskilled == kTutorialKills) {
    onceMultikill = true;
    Step("OnFrame", [&] {
      GameObject* story = Levels[kTutorialSlot]->child(0);
      if (story == nullptr) ThrowMissing("'Levels[10]' has no child with the level story");
      auto* levelStory = story->GetComponent<LevelStory>();
      if (levelStory == nullptr) ThrowMissing("'" + story->Path() + "' has no LevelStory");
      levelStory->LastKillTrigger.Raise();
    });
  }
}

// The clock shows whole seconds: its text changes about once a second.
void GamePlay::UpdateTimer(float secs) {
  std::string shown = ClockText(secs);
  if (timer->text != shown) timer->text = std::move(shown);
}

// --- Outcomes ------------------------------------------------------------------

void GamePlay::Time_Over() {
  if (onlyoncefail_timeover) return;
  onlyoncefail_timeover = true;
  HideOutcomePanels();
  PlayOneShot(levelFailSound);
  timecheck = false;
  PauseAudio(true);
  Step("Time_Over", [&] { TimeOverDG->SetActive(true); });
  log().Write("Time Over");
  Report(kLevelFailed);
  HoldStill();
}

void GamePlay::LevelFailed() {
  FailWith(LevelFailedDG);
}

void GamePlay::LevelFailed_NoGrenadeKill() {
  FailWith(LevelFailedNoGrenadeKill);
}

void GamePlay::LevelFailed_NoGrenadeLeft() {
  FailWith(LevelFailedNoGrenadeLeft);
}

// The world keeps running behind the failure dialog, with the player
// invulnerable; the time scale is left as it is.
void GamePlay::FailWith(ObjectRef& dialog) {
  if (onlyoncefail) return;
  onlyoncefail = true;
  HideOutcomePanels();
  PlayOneShot(Loser);
  timecheck = false;
  Step("LevelFailed", [&] { dialog->SetActive(true); });
  PlayOneShot(levelFailSound);
  Step("LevelFailed", [&] { FPlayer->invulnerable = true; });
  Report(kLevelFailed);
}

void GamePlay::HideOutcomePanels() {
  Step("HideOutcomePanels", [&] {
    PlayerComponent->DeActivateHeadShotInd();
    PlayerComponent->DeActivateMedicInstPanel();
  });
}

void GamePlay::Check_ForGrenadeinvain() {
  if (Enemieskilled <= 2) Invoke("LevelFailed_NoGrenadeLeft", 2.0);
}

void GamePlay::GrenadeTutorialSuccessful() {
  StaticVariables::Of(host()).isGrenadeTutorialActive = false;
}

// One grenade that kills all three still counts the first two as partial
// kills, each with its failure two seconds later; the third kill's release
// of the player (DelayLastKill) must stay.
void GamePlay::CancelTutorialFailures() {
  CancelInvoke("LevelFailed_NoGrenadeKill");
  CancelInvoke("Check_ForGrenadeinvain");
  CancelInvoke("LevelFailed_NoGrenadeLeft");
}

void GamePlay::DelayComplete(float delay) {
  Invoke("LevelCompleted", delay);
}

void GamePlay::LevelCompleted() {
  if (onlyoncecomplete) return;
  timecheck = false;
  onlyoncecomplete = true;
  PlayOneShot(levelcompleteSound);
  Step("LevelCompleted", [&] {
    const int reward = Record().Rewards;
    GameManager::Statics(host()).reward = reward;
    Cash::Add(store(), reward);
    levelReward->text = std::to_string(reward);
  });
  const int chapter = Chapter();
  // From here on the slot holds the level index.
  if (chapter == 3) SelectedLevels = SaturatingAdd(SelectedLevels, -kChapter3SlotOffset);
  const IntKey unlockedKey = keys::UnlockedLevel(chapter);
  const int unlocked = Get(store(), unlockedKey);
  const LevelProgress progress = CompleteLevel(SelectedLevels, unlocked);
  if (progress.unlocked != unlocked) Set(store(), unlockedKey, progress.unlocked);
  Step("LevelCompleted", [&] { LevelCompleteDG->SetActive(true); });
  if (progress.chapterComplete) Step("LevelCompleted", [&] { GameCompleteDG->SetActive(true); });
  if (OffersRating(SelectedLevels, Get(store(), keys::rated) != 0)) {
    Step("LevelCompleted", [&] { RATE_US_DAILOG->SetActive(true); });
  }
  Report(kLevelCompleted);
  RequestInterstitial();
}

// A completed revive video: the player is back with 140 hit points and five
// minutes on the clock, whatever the level's own time.
void GamePlay::Revive() {
  onlyoncefail = false;
  Step("Revive", [&] { PlayerHealth->SetValue(kReviveHitPoints); });
  Step("Revive", [&] { FPlayer->hitPoints = kReviveHitPoints; });
  timecheck = true;
  totaltime = kReviveSeconds;
  Step("Revive", [&] { LevelFailedDG->SetActive(false); });
  RunAtNormalSpeed();
  Step("Revive", [&] { mouselook->SetEnabled(true); });
  Step("Revive", [&] { FPlayer->invulnerable = false; });
}

// --- Pause and the outcome dialogs' buttons ---------------------------------

void GamePlay::Pause() {
  Step("Pause", [&] { PauseDG->SetActive(true); });
  PauseAudio(true);
  log().Write("Game Paused");
  HoldStill();
  RequestInterstitial();
}

void GamePlay::SceneFunction() {
  RunAtNormalSpeed();
  ResumeAudioIfSoundOn();
}

// Resume ends a pause, not a time-over: behind the time-over dialog the world
// stays stopped and silent (else it would run on for a frame before the clock
// stopped it again).
void GamePlay::Resume() {
  if (!TimeIsOver()) SceneFunction();
  PauseDG->SetActive(false);
}

bool GamePlay::TimeIsOver() const {
  return totaltime <= 0.0f;
}

void GamePlay::Restart() {
  RunAtNormalSpeed();
  ResumeAudioIfSoundOn();
  host().scenes().LoadScene(host().scenes().activeSceneIndex());
  RequestInterstitial();
}

void GamePlay::MainMenu() {
  SceneFunction();
  host().scenes().LoadScene(kMainMenuScene);
  RequestInterstitial();
}

// After LevelCompleted the slot holds the level index, so the next level is
// the slot + 1. A chapter has no level after its last (a level 10 would build
// another chapter's level, or none): there the next level is a chapter's
// first, and the level list stays closed so that the player picks the chapter.
void GamePlay::Next_Level() {
  SceneFunction();
  const int next = SaturatingAdd(SelectedLevels, 1);
  Set(store(), keys::SelectedLevel, next > kLastLevel ? 0 : next);
  GameManager::Statics(host()).level = SelectedLevels != kLastLevel;
  loading->SetActive(true);
}

void GamePlay::RateUs() {
  Set(store(), keys::rated, 1);
  Application& app = host().Service<Application>();
  app.OpenURL(app.StoreListing());
}

void GamePlay::GameLinks(std::string gamelink) {
  host().Service<Application>().OpenURL(std::move(gamelink));
}

// --- Shared helpers ----------------------------------------------------------

int GamePlay::Chapter() const {
  return GameManager::Statics(host()).Mode;
}

const Details& GamePlay::Record() const {
  return LevelDetails[SelectedLevels];
}

void GamePlay::Report(std::string_view what) {
  const int level = Get(store(), keys::SelectedLevel);
  host().Service<Analytics>().ReportEvent(MissionEvent(what, level, Chapter()));
}

void GamePlay::SetTimeScale(float scale) {
  host().clock().SetTimeScale(scale);
}

void GamePlay::HoldStill() {
  host().clock().SetPauseHold(true);
}

void GamePlay::RunAtNormalSpeed() {
  SetTimeScale(1.0f);
  host().clock().SetPauseHold(false);
}

void GamePlay::PauseAudio(bool paused) {
  host().Service<AudioSystem>().SetPaused(paused);
}

void GamePlay::ResumeAudioIfSoundOn() {
  if (GameManager::Statics(host()).sound) PauseAudio(false);
}

void GamePlay::RequestInterstitial() {
  if (AdsController* ads = AdsController::Instance(host())) {
    ads->Call_Direct_Mediation_Interstitial();
  }
}

void GamePlay::PlayOneShot(const std::string& clip) {
  Step("PlayOneShot", [&] { audios->PlayOneShot(clip); });
}

}  // namespace ds
