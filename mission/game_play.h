#pragma once

#include <string>
#include <string_view>

#include "mission/level_details.h"
#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace ds {

class AudioSource;
class BulletProjectile;
class FPSPlayer;
class LookController;
class MultiKillTutorialController;
class Slider;
class Text;
class WeaponBehaviour;
class WeaponSet;

// The mission controller, one in each mission scene. It builds the level
// chosen on the menus (record, weapons, start point, story), starts it when
// the player taps start, counts kills against the level's target, runs the
// mission clock, decides the outcome and serves the pause menu and the
// outcome dialogs. Each outcome happens once: its guard ignores later calls
// until the scene is loaded again (and a revive clears the failure guard).
class GamePlay : public Component {
 public:
  static constexpr std::string_view kTypeName = "GamePlay";
  static void Describe(TypeBuilder<GamePlay>& t);

  // The controller of the loaded mission scene; nullptr when there is none.
  static GamePlay* instance(Host& host);

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // Set-up and start.
  void GetValues();
  void PlayerPositions();
  void CheckGuns();
  void Level_Story();
  void StartGame();
  void StartAnim_SkipBtn();
  void EnableControlsAfterAnimations();
  void DisableControlsForAnimation();
  void SMG();
  void PositionPlayer_BeforeFinalTrigger();

  // Kills and the clock.
  void UpdateKills();
  void DelayLastKill();
  void UpdateTimer(float secs);

  // Outcomes.
  void LevelCompleted();
  void DelayComplete(float delay);
  void LevelFailed();
  void LevelFailed_NoGrenadeKill();
  void LevelFailed_NoGrenadeLeft();
  void Time_Over();
  void Check_ForGrenadeinvain();
  void GrenadeTutorialSuccessful();
  // For the tutorial's success event: the failures that the first kills and
  // the throw have scheduled are called off; the release of the player and
  // any completion stay.
  void CancelTutorialFailures();
  void Revive();

  // The pause menu and the outcome dialogs' buttons.
  void Pause();
  void Resume();
  void Restart();
  void MainMenu();
  void Next_Level();
  void RateUs();
  void GameLinks(std::string gamelink);
  void SceneFunction();

  // The record of the level being played.
  const Details& Record() const;

  bool Testing = false;
  bool isMode3Selected = false;
  int LevelID = 1;  // 1-based level slot built in test mode
  Ref<MultiKillTutorialController> _MultiKillTutorialController;
  Ref<FPSPlayer> PlayerComponent;
  Array<ObjectRef> AllPlayerControls;
  ObjectRef HostageEnv;
  ObjectRef StorageEnv;
  Ref<Slider> PlayerHealth;
  Array<Details> LevelDetails;
  Array<ObjectRef> Levels;
  Array<ObjectRef> PlayerPos;
  Array<Ref<WeaponBehaviour>> weapon;
  Ref<WeaponSet> Pweapon;
  Array<Ref<Text>> LevelStorys;
  std::string levelstorys;
  ObjectRef Player;
  Ref<FPSPlayer> FPlayer;
  Ref<Text> timer;
  Ref<Text> KillsText;
  Ref<Text> PauseStory;
  ObjectRef LevelCompleteDG;
  ObjectRef GameCompleteDG;
  ObjectRef PauseDG;
  ObjectRef TimeOverDG;
  ObjectRef ObjectiveDG;
  ObjectRef LevelFailedDG;
  ObjectRef LevelFailedNoGrenadeKill;
  ObjectRef LevelFailedNoGrenadeLeft;
  ObjectRef RATE_US_DAILOG;
  ObjectRef CutSceneBorder;
  ObjectRef Crosshair;
  Ref<Slider> HealthSlider;
  Ref<Slider> VestHealthSlider;
  Ref<FPSPlayer> fps;
  bool timecheck = false;
  float totaltime = 0.0f;
  Ref<AudioSource> audios;
  std::string levelFailSound;
  std::string levelcompleteSound;
  std::string Loser;
  int Enemieskilled = 0;
  int SelectedLevels = 0;
  Ref<Text> grenade;
  Ref<Text> levelReward;
  Array<ObjectRef> GunsButtons;
  Array<ObjectRef> OriginalButtons;
  Array<ObjectRef> AdsBtn;
  Ref<LookController> mouselook;
  ObjectRef loading;
  Array<ObjectRef> LevelStartAnims;
  ObjectRef CurrentStartAnim;
  ObjectRef LastBulletAnim;
  Ref<BulletProjectile> _BulletProjectile;
  float HeadShot_BulletForce = 0.0f;
  bool onlyoncecomplete = false;
  bool onlyoncefail = false;
  bool onlyoncefail_timeover = false;
  bool onceMultikill = false;
  ObjectRef Level10FinalPos;

  // The grenade tutorial is level slot 10 of the "Sandstorm" scene.
  static constexpr int kTutorialSlot = 10;
  // Chapter 3 keeps its levels after chapter 2's in the scene's arrays.
  static constexpr int kChapter3SlotOffset = 10;
  // Chapter 1 levels that open with an intro: indexes 0, 2, 3, 7 and 9.
  static constexpr unsigned kChapter1IntroLevels = 0x28D;
  static constexpr float kLastKillDelay = 4.5f;
  static constexpr float kReviveHitPoints = 140.0f;
  static constexpr float kReviveSeconds = 300.0f;
  static constexpr float kTestWalkSpeed = 15.0f;
  static constexpr int kTutorialKills = 3;
  static constexpr std::string_view kMainMenuScene = "MainMenu";
  static constexpr std::string_view kChapter1Scene = "GamePlay";  // test mode builds chapter 1 here
  static constexpr std::string_view kMenuMusicTag = "sound";

 private:
  int Chapter() const;
  bool TimeIsOver() const;
  void InstallMissionHooks();
  void ChooseLevelAndChapter();
  void EquipWeapons();
  void ShowEnvironment();
  void PlayIntro();
  void AbandonIntro();
  void HideOutcomePanels();
  void FailWith(ObjectRef& dialog);
  void SetPlayerFrozen(bool frozen);
  void Report(std::string_view what);
  void SetTimeScale(float scale);
  // Pause and time-over hold the world still, whatever else writes the time
  // scale meanwhile (bullet time, the kill camera's flight).
  void HoldStill();
  // Back to normal speed: 1, and the hold let go.
  void RunAtNormalSpeed();
  void PauseAudio(bool paused);
  void ResumeAudioIfSoundOn();
  void RequestInterstitial();
  void PlayOneShot(const std::string& clip);
  // Runs one step of an operation: a missing scene reference ends that step
  // only, so a dialog left unset cannot keep the reward from being paid.
  template <class F>
  void Step(std::string_view operation, F&& step);
};

template <class F>
void GamePlay::Step(std::string_view operation, F&& step) {
  gameObject().world().Guarded(*this, operation, std::forward<F>(step));
}

}  // namespace ds
