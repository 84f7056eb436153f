/*
 * Takes a mission from set-up to the start of play. OnCreated picks the level, loadout and spawn
 * point, OnFirstFrame clears the state of the last mission and types the briefing, and StartGame
 * switches the level on and may play an intro. SelectedLevels is the slot that indexes the
 * per-level arrays, so it must be chosen before they are read. Most work is split into Steps, so
 * that a missing scene reference stops one step and the rest still run. The framework reaches the
 * mission through hooks, which look it up in the host's statics.
 */
#include "mission/game_play.h"

#include "armory/gun_table.h"
#include "combat/bullet_projectile.h"
#include "controls/animated_dailog_level.h"
#include "core/game_manager.h"
#include "core/game_play_statics.h"
#include "core/int_math.h"
#include "core/save_keys.h"
#include "core/static_variables.h"
#include "mission/mission_events.h"
#include "mission/multi_kill_tutorial_controller.h"
#include "mission/weapon_loadout.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/host.h"
#include "platform/engine/named_calls.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/mission_hooks.h"
#include "platform/fps/movement_controller.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds {

namespace {

// The enemy's health, reached by name: its class may not be registered.
constexpr std::string_view kEnemyHealthType = "CharacterDamage";

// Checked here so that an object without the typing component ends the caller's step with its path
// in the message, not with a null dereference.
AnimatedDailogLevel& BriefingOf(const GameObject& object) {
  auto* dialog = object.GetComponent<AnimatedDailogLevel>();
  if (dialog == nullptr) ThrowMissing("'" + object.Path() + "' has no AnimatedDailogLevel");
  return *dialog;
}

// Types `line` into the briefing from its first character.
void TypeBriefing(AnimatedDailogLevel& dialog, const std::string& line) {
  // Only element 0 is replaced; further strings set in the scene stay as they are.
  if (dialog.Strings.empty()) {
    dialog.Strings.push_back(line);
  } else {
    dialog.Strings[0] = line;
  }
  dialog.SetEnabled(true);
  dialog.StartTyping();
}

}  // namespace

// Scenes and delayed calls refer to members by these strings, as the grenade hook does with
// Check_ForGrenadeinvain, so a string has to change together with its users.
void GamePlay::Describe(TypeBuilder<GamePlay>& t) {
  t.Field("Testing", &GamePlay::Testing)
      .Field("isMode3Selected", &GamePlay::isMode3Selected)
      .Field("LevelID", &GamePlay::LevelID)
      .Field("_MultiKillTutorialController", &GamePlay::_MultiKillTutorialController)
      .Field("PlayerComponent", &GamePlay::PlayerComponent)
      .Field("AllPlayerControls", &GamePlay::AllPlayerControls)
      .Field("HostageEnv", &GamePlay::HostageEnv)
      .Field("StorageEnv", &GamePlay::StorageEnv)
      .Field("PlayerHealth", &GamePlay::PlayerHealth)
      .Field("LevelDetails", &GamePlay::LevelDetails)
      .Field("Levels", &GamePlay::Levels)
      .Field("PlayerPos", &GamePlay::PlayerPos)
      .Field("weapon", &GamePlay::weapon)
      .Field("Pweapon", &GamePlay::Pweapon)
      .Field("LevelStorys", &GamePlay::LevelStorys)
      .Field("levelstorys", &GamePlay::levelstorys)
      .Field("Player", &GamePlay::Player)
      .Field("FPlayer", &GamePlay::FPlayer)
      .Field("timer", &GamePlay::timer)
      .Field("KillsText", &GamePlay::KillsText)
      .Field("PauseStory", &GamePlay::PauseStory)
      .Field("LevelCompleteDG", &GamePlay::LevelCompleteDG)
      .Field("GameCompleteDG", &GamePlay::GameCompleteDG)
      .Field("PauseDG", &GamePlay::PauseDG)
      .Field("TimeOverDG", &GamePlay::TimeOverDG)
      .Field("ObjectiveDG", &GamePlay::ObjectiveDG)
      .Field("LevelFailedDG", &GamePlay::LevelFailedDG)
      .Field("LevelFailedNoGrenadeKill", &GamePlay::LevelFailedNoGrenadeKill)
      .Field("LevelFailedNoGrenadeLeft", &GamePlay::LevelFailedNoGrenadeLeft)
      .Field("RATE_US_DAILOG", &GamePlay::RATE_US_DAILOG)
      .Field("CutSceneBorder", &GamePlay::CutSceneBorder)
      .Field("Crosshair", &GamePlay::Crosshair)
      .Field("HealthSlider", &GamePlay::HealthSlider)
      .Field("VestHealthSlider", &GamePlay::VestHealthSlider)
      .Field("fps", &GamePlay::fps)
      .Field("timecheck", &GamePlay::timecheck)
      .Field("totaltime", &GamePlay::totaltime)
      .Field("audios", &GamePlay::audios)
      .Field("levelFailSound", &GamePlay::levelFailSound)
      .Field("levelcompleteSound", &GamePlay::levelcompleteSound)
      .Field("Loser", &GamePlay::Loser)
      .Field("Enemieskilled", &GamePlay::Enemieskilled)
      .Field("SelectedLevels", &GamePlay::SelectedLevels)
      .Field("grenade", &GamePlay::grenade)
      .Field("levelReward", &GamePlay::levelReward)
      .Field("GunsButtons", &GamePlay::GunsButtons)
      .Field("OriginalButtons", &GamePlay::OriginalButtons)
      .Field("AdsBtn", &GamePlay::AdsBtn)
      .Field("mouselook", &GamePlay::mouselook)
      .Field("loading", &GamePlay::loading)
      .Field("LevelStartAnims", &GamePlay::LevelStartAnims)
      .Field("CurrentStartAnim", &GamePlay::CurrentStartAnim)
      .Field("LastBulletAnim", &GamePlay::LastBulletAnim)
      .Field("_BulletProjectile", &GamePlay::_BulletProjectile)
      .Field("HeadShot_BulletForce", &GamePlay::HeadShot_BulletForce)
      .Field("onlyoncecomplete", &GamePlay::onlyoncecomplete)
      .Field("onlyoncefail", &GamePlay::onlyoncefail)
      .Field("onlyoncefail_timeover", &GamePlay::onlyoncefail_timeover)
      .Field("onceMultikill", &GamePlay::onceMultikill)
      .Field("Level10FinalPos", &GamePlay::Level10FinalPos)
      .Op("StartGame", &GamePlay::StartGame)
      .Op("StartAnim_SkipBtn", &GamePlay::StartAnim_SkipBtn)
      .Op("EnableControlsAfterAnimations", &GamePlay::EnableControlsAfterAnimations)
      .Op("DisableControlsForAnimation", &GamePlay::DisableControlsForAnimation)
      .Op("SMG", &GamePlay::SMG)
      .Op("PositionPlayer_BeforeFinalTrigger", &GamePlay::PositionPlayer_BeforeFinalTrigger)
      .Op("UpdateKills", &GamePlay::UpdateKills)
      .Op("DelayLastKill", &GamePlay::DelayLastKill)
      .Op("UpdateTimer", &GamePlay::UpdateTimer)
      .Op("LevelCompleted", &GamePlay::LevelCompleted)
      .Op("DelayComplete", &GamePlay::DelayComplete)
      .Op("LevelFailed", &GamePlay::LevelFailed)
      .Op("LevelFailed_NoGrenadeKill", &GamePlay::LevelFailed_NoGrenadeKill)
      .Op("LevelFailed_NoGrenadeLeft", &GamePlay::LevelFailed_NoGrenadeLeft)
      .Op("Time_Over", &GamePlay::Time_Over)
      .Op("Check_ForGrenadeinvain", &GamePlay::Check_ForGrenadeinvain)
      .Op("GrenadeTutorialSuccessful", &GamePlay::GrenadeTutorialSuccessful)
      .Op("CancelTutorialFailures", &GamePlay::CancelTutorialFailures)
      .Op("Revive", &GamePlay::Revive)
      .Op("Pause", &GamePlay::Pause)
      .Op("Resume", &GamePlay::Resume)
      .Op("Restart", &GamePlay::Restart)
      .Op("MainMenu", &GamePlay::MainMenu)
      .Op("Next_Level", &GamePlay::Next_Level)
      .Op("RateUs", &GamePlay::RateUs)
      .Op("GameLinks", &GamePlay::GameLinks)
      .Op("SceneFunction", &GamePlay::SceneFunction);
}

// Gives null when no controller is registered or the registered object is of another type; callers
// have to test for it.
GamePlay* GamePlay::instance(Host& host) {
  return dynamic_cast<GamePlay*>(GamePlayStatics::Of(host).instance.Get());
}

// --- Set-up ----------------------------------------------------------------

void GamePlay::OnCreated() {
  Step("OnCreated", [&] {
    if (IsOn(store(), keys::removeads)) {
      for (ObjectRef& button : AdsBtn) button->SetActive(false);
    }
  });
  // The hooks installed next find the mission through this reference each time they are called.
  GamePlayStatics::Of(host()).instance = this;
  InstallMissionHooks();
  SetTimeScale(1.0f);
  // Chooses SelectedLevels, which the kill goal and the environment below depend on. Moved further
  // down, they would follow whatever slot the scene had saved.
  GetValues();
  Step("OnCreated", [&] {
    const Details& record = Record();
    totaltime = record.totalTime;
    Enemieskilled = 0;
    KillsText->text = "0 / " + std::to_string(record.Enemies);
  });
  Step("OnCreated", [&] { ShowEnvironment(); });
  Report(kLevelStarted);
}

// The framework reaches the mission through these hooks; each call goes to
// whichever controller is the mission's at that moment.
void GamePlay::InstallMissionHooks() {
  Host& h = host();
  MissionHooks& hooks = h.Service<MissionHooks>();
  // Builds a hook from an operation name and a method. The lambda holds the host and not this
  // controller, so a call made after the controller has gone finds no mission and does nothing.
  auto onMission = [&h](std::string_view operation, void (GamePlay::*call)()) {
    return [&h, operation, call] {
      if (GamePlay* mission = instance(h)) {
        h.world().Guarded(*mission, operation, [&] { (mission->*call)(); });
      }
    };
  };
  hooks.levelFailed = onMission("LevelFailed", &GamePlay::LevelFailed);
  hooks.updateKills = onMission("UpdateKills", &GamePlay::UpdateKills);
  // An enemy with a health component counts its own kill at its first death.
  hooks.reportsOwnDeath = [](const GameObject& npc) {
    return FindComponentNamed(npc, kEnemyHealthType) != nullptr;
  };
  hooks.requestPause = onMission("Pause", &GamePlay::Pause);
  hooks.scheduleGrenadeCheck = [&h](double delay) {
    if (GamePlay* mission = instance(h)) mission->Invoke("Check_ForGrenadeinvain", delay);
  };
  hooks.testMode = [&h] {
    GamePlay* mission = instance(h);
    // Without a mission the answer is false, so test behaviour needs a registered controller.
    return mission != nullptr && mission->Testing;
  };
  // The hooks from here on use the host's static variables directly and work even when no mission
  // is registered.
  hooks.grenadeTutorialActive = [&h] { return StaticVariables::Of(h).isGrenadeTutorialActive; };
  hooks.setInRedZone = [&h](bool inside) { StaticVariables::Of(h).InRedZone = inside; };
  hooks.headShotCount = [&h] { return StaticVariables::Of(h).HeadShotCounts; };
  hooks.setHeadShotCount = [&h](int count) { StaticVariables::Of(h).HeadShotCounts = count; };
}

void GamePlay::GetValues() {
  // The level comes first because PlayerPositions indexes with it. As a step of its own, a failed
  // choice still leaves the weapons to be equipped.
  Step("GetValues", [&] { ChooseLevelAndChapter(); });
  EquipWeapons();
  Step("GetValues", [&] { PlayerPositions(); });
}

void GamePlay::ChooseLevelAndChapter() {
  GameManagerStatics& game = GameManager::Statics(host());
  // In test mode the level and chapter come from the scene's fields and name, so a mission can be
  // started without going through the menus or the store.
  if (Testing) {
    // The player's objects are created but not yet live while this runs.
    if (auto* movement = Player->GetComponentInChildren<MovementController>(true)) {
      movement->walkSpeed = kTestWalkSpeed;
    }
    // LevelID counts from 1 and slots from 0, so LevelID 5 gives slot 4. No chapter offset is
    // added on this path: for chapter 3, LevelID has to be the full slot plus one.
    SelectedLevels = SaturatingAdd(LevelID, -1);
    if (host().scenes().activeSceneName() == kChapter1Scene) {
      game.Mode = 1;
    } else {
      game.Mode = isMode3Selected ? 3 : 2;
    }
    return;
  }
  SelectedLevels = Get(store(), keys::SelectedLevel);
  // The stored level counts from the start of its chapter. The offset moves a chapter 3 level to
  // its slot in the shared arrays, and ShowEnvironment takes it off again to index the intros.
  if (game.Mode == 3) SelectedLevels = SaturatingAdd(SelectedLevels, kChapter3SlotOffset);
}

// Each part of the loadout is a step of its own: a weapon slot left empty in
// the scene stops only the part that needs it.
void GamePlay::EquipWeapons() {
  const WeaponLoadout loadout = ReadWeaponLoadout(store());
  Step("GetValues", [&] {
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
      // A magazine size of zero or less leaves the clip size the scene gave the weapon.
      if (loadout.magazine[slot] > 0) weapon[slot]->bulletsPerClip = loadout.magazine[slot];
    }
  });
  // Has to follow the step that writes the magazine sizes: a stored magazine of 40 then makes both
  // the clip and the reload 40. In the other order the reload would keep the old size.
  Step("GetValues", [&] {
    // One reload refills the whole magazine; the last gun and the grenade keep theirs.
    for (int slot = 0; slot <= 8; ++slot)
      weapon[slot]->bulletsToReload = weapon[slot]->bulletsPerClip;
  });
  Step("GetValues", [&] {
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
      // Ownership is granted here and not taken away, so a weapon the scene already gives the
      // player stays even if the store does not list it.
      if (loadout.owned[slot]) weapon[slot]->haveWeapon = true;
    }
  });
  Step("GetValues", [&] { Pweapon->firstWeapon = loadout.firstWeapon; });
}

void GamePlay::PlayerPositions() {
  // The start is looked up before the player is moved, so a missing entry leaves the player where
  // the scene put them.
  const Transform& start = PlayerPos[SelectedLevels]->transform();
  Player->transform().SetPosition(start.position());
  Player->transform().SetRotation(start.rotation());
}

// The tutorial's flag is set for the tutorial level and cleared for every
// other: a tutorial that was failed or left must not keep later missions from
// saving their grenades.
void GamePlay::ShowEnvironment() {
  const int chapter = Chapter();
  StaticVariables::Of(host()).isGrenadeTutorialActive =
      chapter == 3 && SelectedLevels == kTutorialSlot;
  // Chapter 1 matches neither branch and keeps both environments as the scene has them.
  if (chapter == 2) {
    StorageEnv->SetActive(false);
    HostageEnv->SetActive(true);
  } else if (chapter == 3) {
    StorageEnv->SetActive(false);
    HostageEnv->SetActive(true);
    // Chapter 3 always plays in the storage environment.
    if (SelectedLevels > 9) {
      // Reverses the switch just above for slots from 10 on. The intro is picked here because
      // StartGame plays chapter 3 intros without choosing one.
      HostageEnv->SetActive(false);
      StorageEnv->SetActive(true);
      CurrentStartAnim = LevelStartAnims[SelectedLevels - kChapter3SlotOffset];
    }
  }
}

void GamePlay::OnFirstFrame() {
  // These latches are also scene fields, so they are cleared whatever values the scene saved.
  onceMultikill = false;
  onlyoncecomplete = false;
  onlyoncefail = false;
  onlyoncefail_timeover = false;
  StaticVariables::Of(host()).Reset();
  // Stored values outlive the scene: without these two writes the last mission's kills and medal
  // would carry over, and the medal badge would show at once.
  Set(store(), keys::TotalEnemyKilled, 0);
  Set(store(), keys::Medal, 0);
  Step("OnFirstFrame", [&] { CheckGuns(); });
  ResumeAudioIfSoundOn();
  // Replaces anything the scene wired into this field with the source on the controller's own
  // object.
  audios = gameObject().GetComponent<AudioSource>();
  // The menu music followed the player here; the mission has its own sounds.
  if (GameObject* music = host().world().FindWithTag(kMenuMusicTag)) host().world().Destroy(*music);
  Step("OnFirstFrame", [&] { ObjectiveDG->SetActive(true); });
  Step("OnFirstFrame", [&] { Level_Story(); });
  // The weapon and the HUD text take the same reading of the store, so both start from one number.
  Step("OnFirstFrame", [&] {
    const int grenades = Get(store(), keys::TotalGrenade);
    weapon[kGrenadeSlot]->ammo = grenades;
    grenade->text = std::to_string(grenades);
  });
}

// A gun bought on either armory screen shows its usable button.
void GamePlay::CheckGuns() {
  // Both button arrays share the gun's index, so OriginalButtons needs an entry for each owned gun
  // in GunsButtons. Buttons of guns not owned stay as the scene has them.
  for (int gun = 0; gun < GunsButtons.Length(); ++gun) {
    if (!IsGunOwned(store(), gun)) continue;
    GunsButtons[gun]->SetActive(false);
    OriginalButtons[gun]->SetActive(true);
  }
}

// The player controller has added its vest to its hit points when it was
// created, so the bars here see the armoured total.
void GamePlay::Level_Story() {
  Text& story = *LevelStorys[SelectedLevels];
  story.gameObject().SetActive(true);
  // The full line is copied before typing begins, so the pause screen's text does not depend on
  // what the typing does to the label.
  levelstorys = story.text;
  TypeBriefing(BriefingOf(story.gameObject()), levelstorys);
  // The vest is taken off to get the plain health range: with 100 health and a vest of 50,
  // hitPoints is 150 and the maximum becomes 100. Both bars are then given the total of 150.
  HealthSlider->maxValue = fps->hitPoints - fps->armorAmount;
  HealthSlider->SetValue(fps->hitPoints);
  VestHealthSlider->SetValue(fps->hitPoints);
  PauseStory->text = levelstorys;
}

// --- Start -------------------------------------------------------------------

void GamePlay::StartGame() {
  Step("StartGame", [&] { ObjectiveDG->SetActive(false); });
  timecheck = true;
  // Written under the hold: a pause taken behind the objective dialog lasts
  // until Resume.
  SetTimeScale(1.0f);
  Step("StartGame", [&] { Levels[SelectedLevels]->SetActive(true); });
  const int chapter = Chapter();
  const int level = SelectedLevels;
  // The mask has one bit for each level: for level 3, shifting right by 3 brings that level's bit
  // to the bottom, where 1 means an intro. The range test must come first, since shifting a 32-bit
  // value by a negative amount or by 32 or more is undefined.
  if (chapter == 1 && level >= 0 && level < 32 && ((kChapter1IntroLevels >> level) & 1u) != 0) {
    Step("StartGame", [&] {
      // PlayIntro shows whatever CurrentStartAnim holds, so it is set first. Chapter 1 levels
      // index the array directly, without an offset.
      CurrentStartAnim = LevelStartAnims[level];
      PlayIntro();
    });
  }
  // The tutorial slot is started by its own controller, which is why the chapter 3 test below
  // takes only the slots after it.
  if (SelectedLevels == kTutorialSlot) {
    Step("StartGame", [&] { _MultiKillTutorialController->StartGame_MultiKill(); });
  }
  if (chapter == 3 && SelectedLevels > kTutorialSlot) Step("StartGame", [&] { PlayIntro(); });
}

// The controls are hidden only once the intro is up: its animation, or its
// skip button, is what gives them back.
void GamePlay::PlayIntro() {
  Step("StartGame", [&] { CutSceneBorder->SetActive(true); });
  // Set as the last act of the next step, so a missing caption, text, typing component or
  // animation leaves it false and the intro is abandoned.
  bool shown = false;
  Step("StartGame", [&] {
    GameObject& caption = *Record().cutSceneInst;
    caption.SetActive(true);
    Text* text = caption.GetComponent<Text>();
    if (text == nullptr) ThrowMissing("'" + caption.Path() + "' has no Text");
    TypeBriefing(BriefingOf(caption), text->text);
    CurrentStartAnim->SetActive(true);
    shown = true;
  });
  if (!shown) return AbandonIntro();
  Step("StartGame", [&] { Crosshair->SetActive(false); });
  DisableControlsForAnimation();
}

// An intro that could not be shown whole is not played: whatever of it came
// up goes again, and the player starts with the controls, as on a level
// without an intro. The step that failed has logged why.
void GamePlay::AbandonIntro() {
  // Each part is tested for null instead of being assumed, because one of them may be what made
  // the intro fail, and the clean-up still has to reach the controls.
  if (GameObject* anim = CurrentStartAnim.Get()) anim->SetActive(false);
  // The bounds are checked because a level outside LevelDetails may be the very reason the intro
  // failed.
  if (SelectedLevels >= 0 && SelectedLevels < LevelDetails.Length()) {
    if (GameObject* caption = LevelDetails[SelectedLevels].cutSceneInst.Get()) {
      caption->SetActive(false);
    }
  }
  if (GameObject* border = CutSceneBorder.Get()) border->SetActive(false);
  if (GameObject* crosshair = Crosshair.Get()) crosshair->SetActive(true);
  EnableControlsAfterAnimations();
}

void GamePlay::StartAnim_SkipBtn() {
  Step("StartAnim_SkipBtn", [&] { CurrentStartAnim->SetActive(false); });
  Step("StartAnim_SkipBtn", [&] { CutSceneBorder->SetActive(false); });
  if (SelectedLevels == kTutorialSlot) {
    Step("StartAnim_SkipBtn", [&] {
      MultiKillTutorialController& tutorial = *_MultiKillTutorialController;
      // Pending delayed calls are dropped before the animation is completed by hand, so they
      // cannot fire afterwards. Crosshair and controls are not given back on this path; what
      // follows is up to the tutorial's controller.
      tutorial.CancelInvoke();
      tutorial.AnimComplete();
    });
    return;
  }
  Step("StartAnim_SkipBtn", [&] { Crosshair->SetActive(true); });
  EnableControlsAfterAnimations();
}

// Each control has its own step, so an empty element does not keep the later ones off: with the
// second of three missing, the first and third still come on.
void GamePlay::EnableControlsAfterAnimations() {
  for (ObjectRef& control : AllPlayerControls) {
    Step("EnableControlsAfterAnimations", [&] { control->SetActive(true); });
  }
}

// Hides the same list that EnableControlsAfterAnimations shows. Whoever calls this must make sure
// that one runs later, or the player is left without controls.
void GamePlay::DisableControlsForAnimation() {
  for (ObjectRef& control : AllPlayerControls) {
    Step("DisableControlsForAnimation", [&] { control->SetActive(false); });
  }
}

// Hands over the weapon in slot 3 on the live object only; nothing is written to the store, so
// this does not count as a purchase.
void GamePlay::SMG() {
  weapon[3]->haveWeapon = true;
}

void GamePlay::PositionPlayer_BeforeFinalTrigger() {
  // The flag is written through the setInRedZone hook; while it is off, the call leaves the player
  // in place.
  if (!StaticVariables::Of(host()).InRedZone) return;
  Transform& player = PlayerComponent->transform();
  player.SetPosition(Level10FinalPos->transform().position());
  player.SetRotation(Level10FinalPos->transform().rotation());
}

}  // namespace ds
