/*
 * Builds missions from saved keys, statics and scene text, and checks what the player meets before
 * and just after the start. Those inputs come first; then Start loads a given chapter and level,
 * or Load opens a scene in test mode, and weapons, HUD, start point and dialogs are read back.
 * Until StartGame is called the objective dialog is open, the level is hidden and the clock stands
 * still. SelectedLevels is a slot in the controller's lists: the level itself in chapters 1 and 2,
 * the level plus ten in chapter 3.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio_system.h"
#include "platform/engine/named_calls.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/mission_hooks.h"
#include "platform/fps/movement_controller.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

// The weapon set's weapons in slot order, as the controller holds them.
class MissionStart : public MissionTest {
 protected:
  // Asks for the current controller on each call, so after a second Start it reads the new
  // mission's weapons. It needs a mission to be loaded, since the instance is null outside one.
  WeaponBehaviour& Weapon(int slot) { return *GamePlay::instance(host)->weapon[slot]; }
};

TEST_F(MissionStart, AnEmptyStoreBuildsLevelZeroWithThePistolOnly) {
  StaticVariables::Of(host).isLastEnemy = true;  // left over from another mission
  StaticVariables::Of(host).HeadShotCounts = 2;
  Write(keys::Medal, 1);
  GamePlay& mission = Start(1, 0);

  EXPECT_EQ(mission.SelectedLevels, 0);
  // Slot 2 is the starting gun. Slot 10 carries the grenades and counts as not owned while there
  // are none.
  for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(Weapon(slot).haveWeapon, slot == 2) << slot;
  EXPECT_EQ(Weapon(2).bulletsPerClip, 4);
  EXPECT_EQ(Weapon(2).bulletsToReload, 4);
  EXPECT_EQ(Component<WeaponSet>("Player/Weapons").currentWeapon, 2);
  EXPECT_EQ(Object("Player").transform().position(),
            Object("Starts/Start0").transform().position());
  EXPECT_EQ(Weapon(10).ammo, 0);
  EXPECT_EQ(Component<Text>("Hud/Grenades").text, "0");
  EXPECT_EQ(Component<Text>("Hud/Kills").text, "0 / 3");
  EXPECT_FLOAT_EQ(mission.totaltime, 60.0f);
  EXPECT_FALSE(mission.timecheck);
  EXPECT_TRUE(Shown("Dialogs/Objective"));
  EXPECT_TRUE(Shown("Dialogs/Objective/Story0"));
  EXPECT_FALSE(Shown("Level0")) << "the level waits for start";

  EXPECT_FALSE(StaticVariables::Of(host).isLastEnemy);
  EXPECT_EQ(StaticVariables::Of(host).HeadShotCounts, 0);
  EXPECT_EQ(Read(keys::Medal), 0);
  // Nothing wrote this key before, so its presence shows that the start creates it; the value is
  // left open.
  EXPECT_TRUE(Has(host.store(), keys::TotalEnemyKilled));
  EXPECT_TRUE(host.Service<Analytics>().WasReported("Level Started 0 Mode ID1"));
  EXPECT_FALSE(Logged("Missing reference")) << "the fixture wires every field";
}

TEST_F(MissionStart, SavedGunsUpgradesAndGrenadesEquipTheWeaponSet) {
  // The keys go by gun number and the checks below by weapon slot, and the two differ: gun 0 sits
  // in slot 4 and gun 3 in slot 7.
  Write(keys::GunUnlocked(0), 1);
  Write(keys::GunUnlocked(3), 1);
  Write(keys::GunLevel(3), 2);
  Write(keys::GunLevel(0), 3);
  Write(keys::SelectedGun, 3);
  Write(keys::TotalGrenade, 4);
  Start(1, 1);

  EXPECT_TRUE(Weapon(4).haveWeapon) << "gun 0 owns slot 4";
  EXPECT_EQ(Weapon(2).bulletsPerClip, 10) << "but its magazine is slot 2's";
  EXPECT_TRUE(Weapon(7).haveWeapon);
  // Gun 3 at upgrade level 2 gives slot 7 a magazine of 30, and its reload amount follows the
  // magazine.
  EXPECT_EQ(Weapon(7).bulletsPerClip, 30);
  EXPECT_EQ(Weapon(7).bulletsToReload, 30);
  EXPECT_EQ(Weapon(9).bulletsToReload, 1) << "slot 9 keeps its own reload";
  EXPECT_EQ(Component<WeaponSet>("Player/Weapons").currentWeapon, 7);
  EXPECT_EQ(Weapon(10).ammo, 4);
  EXPECT_EQ(Component<Text>("Hud/Grenades").text, "4");
  // HUD gun buttons: the owned guns show their usable button.
  EXPECT_FALSE(Shown("Hud/Guns/Locked0"));
  EXPECT_TRUE(Shown("Hud/Guns/Gun0"));
  // The HUD pairs go by gun number. Gun 1 was never unlocked, so its locked picture stands where
  // the usable button would be.
  EXPECT_TRUE(Shown("Hud/Guns/Locked1"));
  EXPECT_FALSE(Shown("Hud/Guns/Gun1"));
  EXPECT_TRUE(Shown("Hud/Guns/Gun3"));
  // Level 1's start point, facing included.
  const Transform& start = Object("Starts/Start1").transform();
  EXPECT_EQ(Object("Player").transform().position(), start.position());
  EXPECT_EQ(Object("Player").transform().rotation(), start.rotation());
}

// One ownership: a gun bought in the store is handed over; a gun the upgrade
// screen merely showed is not, and the mission starts with the starting gun.
TEST_F(MissionStart, TheSelectedGunIsHandedOverOnlyWhenThePlayerOwnsIt) {
  // A purchase is stored under the gun's own key as text, not under GunUnlocked(4), and must count
  // as ownership all the same.
  Set(host.store(), keys::Scar, std::string(kUnlocked));  // gun 4, bought in the store
  Write(keys::GunLevel(4), 3);
  Write(keys::SelectedGun, 4);
  Start(1, 0);
  EXPECT_TRUE(Weapon(6).haveWeapon);
  EXPECT_EQ(Weapon(6).bulletsPerClip, 40);
  EXPECT_EQ(Component<WeaponSet>("Player/Weapons").currentWeapon, 6);
  EXPECT_TRUE(Shown("Hud/Guns/Gun4")) << "its HUD button is usable";
  EXPECT_FALSE(Shown("Hud/Guns/Locked4"));

  // Gun 4 is still owned from the first half. The mission nevertheless falls back to slot 2, not
  // to another gun the player has.
  Write(keys::SelectedGun, 5);  // shown on the upgrade screen, never bought
  Start(1, 0);
  EXPECT_FALSE(Weapon(9).haveWeapon);
  EXPECT_EQ(Component<WeaponSet>("Player/Weapons").currentWeapon, 2);
}

TEST_F(MissionStart, TheBriefingIsTypedAndTheHealthBarsSeeTheVest) {
  Write(keys::ReduceDamage, 1);
  GamePlay& mission = Start(1, 2);
  EXPECT_EQ(mission.levelstorys, "Find the depot");
  EXPECT_EQ(Component<Text>("Dialogs/Pause/Story").text, "Find the depot");
  // The controller and the pause dialog hold the whole text at once, but the objective dialog
  // types it out, so it is read only after a second.
  RunSeconds(1.0);
  EXPECT_EQ(Component<Text>("Dialogs/Objective/Story2").text, "Find the depot");
  // 100 hit points plus a 40-point vest; the HUD's read-out shows the vest's
  // share on the armour bar.
  EXPECT_FLOAT_EQ(Component<Slider>("Hud/HealthBar").maxValue, 100.0f);
  EXPECT_FLOAT_EQ(Component<Slider>("Hud/HealthBar").value, 100.0f);
  EXPECT_FLOAT_EQ(Component<Slider>("Hud/VestBar").value, 40.0f);
}

TEST_F(MissionStart, AdFreeModeHidesTheAdvertButtons) {
  Write(keys::removeads, 1);
  Start(1, 0);
  // Reads the button's own flag, because its dialog is closed at this point and would keep it out
  // of sight whatever the flag says.
  EXPECT_FALSE(Object("Dialogs/LevelComplete/DoubleReward").activeSelf());
  EXPECT_FALSE(Object("Dialogs/LevelFailed/ReviveOffer").activeSelf());
}

TEST_F(MissionStart, TheMenuMusicIsDestroyedAndAudioResumesOnlyWithSoundOn) {
  GameObject& music = host.world().CreateObject("MenuMusic");
  music.SetTag("sound");
  // Made to outlive the scene change, so that the load alone cannot remove it and the mission has
  // to.
  host.world().SurviveSceneLoads(music);
  AudioSystem& audio = host.Service<AudioSystem>();
  audio.SetPaused(true);
  GameManager::Statics(host).sound = false;
  Start(1, 0);
  EXPECT_EQ(host.world().FindWithTag("sound"), nullptr);
  EXPECT_TRUE(audio.paused()) << "the sound switch is off";

  GameManager::Statics(host).sound = true;
  // The audio is still paused from the first start, so finding it running shows that this start
  // resumed it.
  Start(1, 0);
  EXPECT_FALSE(audio.paused());
}

// Chapter 1 levels 0, 2, 3, 7 and 9 open with an intro; chapter 2 never does.
TEST_F(MissionStart, StartShowsTheLevelAndPlaysTheIntrosOfTheirLevels) {
  struct Case {
    int chapter, level;
    bool intro;
  } cases[] = {{1, 0, true},  {1, 1, false}, {1, 2, true}, {2, 0, false},
               {2, 3, false}, {2, 9, false}, {3, 4, true}, {3, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " level " + std::to_string(c.level));
    GamePlay& mission = Start(c.chapter, c.level);
    // An unusual scale, so that the 1 read below must have been set by StartGame.
    host.clock().SetTimeScale(0.5f);
    mission.StartGame();
    EXPECT_TRUE(mission.timecheck);
    EXPECT_EQ(host.clock().timeScale(), 1.0f);
    EXPECT_FALSE(Shown("Dialogs/Objective"));
    // Indexed by slot, so for chapter 3's level 4 this is entry 14.
    EXPECT_TRUE(mission.Levels[mission.SelectedLevels]->activeSelf());
    EXPECT_EQ(Shown("Hud/CutSceneBorder"), c.intro);
    // The border and the controls exclude each other: while an intro plays, the fire button and
    // the crosshair are hidden.
    EXPECT_EQ(Shown("Hud/Controls/Fire"), !c.intro);
    EXPECT_EQ(Shown("Hud/Crosshair"), !c.intro);
    if (c.intro) {
      EXPECT_TRUE(mission.CurrentStartAnim->activeSelf());
      EXPECT_TRUE(mission.Record().cutSceneInst->activeSelf());
      // Skipping has to bring the screen to the state of a level without an intro, or the player
      // would be left without controls.
      mission.StartAnim_SkipBtn();
      EXPECT_FALSE(mission.CurrentStartAnim->activeSelf());
      EXPECT_FALSE(Shown("Hud/CutSceneBorder"));
      EXPECT_TRUE(Shown("Hud/Controls/Fire"));
      EXPECT_TRUE(Shown("Hud/Crosshair"));
    }
  }
  EXPECT_FALSE(Logged("Missing reference"));
}

// All ten levels of chapter 1, from a "GamePlay" scene that holds them all.
TEST_F(MissionStart, ChapterOneOpensWithAnIntroOnLevelsZeroTwoThreeSevenAndNine) {
  // Replaces the scene file in the content folder, and so has to come before the first Start,
  // which loads the scene by name.
  content.Write("scenes/GamePlay.yaml", SandstormScene(scene, 10));
  const bool intro[10] = {true, false, true, true, false, false, false, true, false, true};
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    GamePlay& mission = Start(1, level);
    // Ends the test on a wrong slot, since the intro checks below would then describe another
    // level.
    ASSERT_EQ(mission.SelectedLevels, level);
    mission.StartGame();
    EXPECT_EQ(Shown("Hud/CutSceneBorder"), intro[level]);
    EXPECT_EQ(Shown("Hud/Controls/Fire"), !intro[level]);
    // A level without an intro may have no animation at all, so the reference is tested before it
    // is followed. One that is set but inactive also counts as no intro.
    EXPECT_EQ(mission.CurrentStartAnim.Get() != nullptr && mission.CurrentStartAnim->activeSelf(),
              intro[level]);
  }
  EXPECT_FALSE(Logged("Missing reference"));
}

// A level designer left a piece of the intro out: the intro is not played,
// one line says what is missing, and the player has the controls at once.
TEST_F(MissionStart, AnIntroThatCannotBeShownLeavesThePlayerTheControls) {
  // Each case replaces the text in from with the text in to, which takes one piece of the intro
  // away, and expects the log line in logged.
  struct Case {
    const char* name;
    const char *from, *to;
    const char* logged;
  } cases[] = {
      {"no caption", "cutSceneInst: Intros/Caption0}", "cutSceneInst: ~}",
       "'cutSceneInst' was never set"},
      {"a caption that cannot type",
       "          - AnimatedDailogLevel: {enabled: false, textArea: Intros/Caption0, Strings: "
       "[\"\"]}\n",
       "", "'Intros/Caption0' has no AnimatedDailogLevel"},
      {"no intro animation", "LevelStartAnims: [Intros/Anim0,", "LevelStartAnims: [~,",
       "'CurrentStartAnim' was never set"},
  };
  // Kept so that every case edits the untouched text. Faults that piled up would break the check
  // for a single line.
  const std::string fixture = scene;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScene(Edited(fixture, c.from, c.to));
    // Cleared before Start, so the count below covers loading the mission as well as starting it.
    host.log().Clear();
    GamePlay& mission = Start(1, 0);
    mission.StartGame();
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_EQ(host.log().Lines().size(), 1u) << "one line for one fault";
    EXPECT_TRUE(Shown("Hud/Controls/Fire"));
    EXPECT_TRUE(Shown("Hud/Controls/Stick"));
    EXPECT_TRUE(Shown("Hud/Crosshair"));
    EXPECT_FALSE(Shown("Hud/CutSceneBorder"));
    EXPECT_FALSE(Shown("Intros/Caption0"));
    // The pieces that do exist stay hidden too: with the caption missing, the animation is not
    // played on its own.
    EXPECT_FALSE(Shown("Intros/Anim0"));
    EXPECT_TRUE(mission.timecheck) << "the mission runs";
  }
}

TEST_F(MissionStart, ChaptersTwoAndThreeChooseTheirEnvironmentSlotAndStartEvent) {
  struct Case {
    int chapter, level, slot;
    bool storage;
    const char* event;
  } cases[] = {{2, 1, 1, false, "Level Started 1 Mode ID2"},
               {3, 0, 10, true, "Level Started 0 Mode ID3"},
               {3, 4, 14, true, "Level Started 4 Mode ID3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    GamePlay& mission = Start(c.chapter, c.level);
    EXPECT_EQ(mission.SelectedLevels, c.slot);
    EXPECT_EQ(Shown("Storage"), c.storage);
    // Storage and Hostages take turns: chapter 3 shows the first and chapter 2 the second.
    EXPECT_EQ(Shown("Hostages"), !c.storage);
    EXPECT_TRUE(host.Service<Analytics>().WasReported(c.event));
    // Of these slots just 10, chapter 3's first level, switches the grenade tutorial on.
    EXPECT_EQ(StaticVariables::Of(host).isGrenadeTutorialActive, c.slot == 10);
    // Cleared by hand so that the true from slot 10 cannot carry over into the case for slot 14.
    StaticVariables::Of(host).isGrenadeTutorialActive = false;
  }
}

TEST_F(MissionStart, TestModeInSandstormBuildsTheChapterThreeTutorial) {
  // LevelID counts from 1, so 11 builds slot 10. The added line has the same indentation as
  // LevelID, which keeps it a field of the same component in the YAML.
  SetScene(Edited(Edited(scene, "Testing: false", "Testing: true"), "LevelID: 1",
                  "LevelID: 11\n          isMode3Selected: true"));
  GamePlay& mission = Load("Sandstorm");
  EXPECT_EQ(mission.SelectedLevels, 10);
  EXPECT_EQ(GameManager::Statics(host).Mode, 3);
  EXPECT_TRUE(StaticVariables::Of(host).isGrenadeTutorialActive);
  EXPECT_FLOAT_EQ(Component<MovementController>("Player").walkSpeed, 15.0f);
  EXPECT_TRUE(Component<FPSPlayer>("Player").invulnerable) << "test mode's god mode";
}

// Test mode builds LevelID's slot; the scene's name and isMode3Selected
// choose the chapter.
TEST_F(MissionStart, TestModeChoosesTheChapterFromTheSceneAndTheChapterThreeSwitch) {
  // The switch matters in Sandstorm but not in GamePlay, which builds chapter 1 even with it on.
  // Level IDs count from 1, so 12 becomes slot 11, the second level of chapter 3.
  struct Case {
    const char* scene;
    bool mode3;
    int levelId, chapter;
  } cases[] = {{"GamePlay", true, 2, 1}, {"Sandstorm", false, 2, 2}, {"Sandstorm", true, 12, 3}};
  const std::string fixture = Edited(scene, "Testing: false", "Testing: true");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.mode3 ? " with" : " without") + " isMode3Selected");
    // 0 is no chapter, so the value read after the load must have been chosen by it.
    GameManager::Statics(host).Mode = 0;
    SetScene(Edited(fixture, "LevelID: 1",
                    "LevelID: " + std::to_string(c.levelId) +
                        "\n          isMode3Selected: " + (c.mode3 ? "true" : "false")));
    GamePlay& mission = Load(c.scene);
    EXPECT_EQ(GameManager::Statics(host).Mode, c.chapter);
    EXPECT_EQ(mission.SelectedLevels, c.levelId - 1);
    if (c.chapter > 1) {
      EXPECT_EQ(Shown("Storage"), c.chapter == 3);
      EXPECT_EQ(Shown("Hostages"), c.chapter == 2);
    }
    EXPECT_FALSE(Logged("Missing reference"));
  }
}

// Bound in the scene: the SMG's slot becomes owned.
TEST_F(MissionStart, SmgOwnsSlotThree) {
  GamePlay& mission = Start(1, 0);
  ASSERT_FALSE(Weapon(3).haveWeapon);
  // Called by its name, as a scene event would, so the name has to stay registered for the
  // controller.
  CallOperation(mission, "SMG");
  EXPECT_TRUE(Weapon(3).haveWeapon);
  EXPECT_FALSE(Weapon(5).haveWeapon);
}

TEST_F(MissionStart, TheRedZoneMovesThePlayerToTheFinalPositionOnlyWhileInside) {
  GamePlay& mission = Start(1, 0);
  // A copy of the position, so it keeps the old value when the player moves.
  const glm::vec3 before = Object("Player").transform().position();
  mission.PositionPlayer_BeforeFinalTrigger();
  EXPECT_EQ(Object("Player").transform().position(), before);
  host.Service<MissionHooks>().SetInRedZone(true);
  // The hook sets the shared static, and the same call that did nothing before now moves the
  // player.
  EXPECT_TRUE(StaticVariables::Of(host).InRedZone);
  mission.PositionPlayer_BeforeFinalTrigger();
  EXPECT_EQ(Object("Player").transform().position(), Object("Starts/Final").transform().position());
}

TEST_F(MissionStart, AMissionSceneLeftIncompleteStopsOnlyTheStepsThatNeedIt) {
  // A level designer forgot the start points and the kill counter.
  SetScene(Edited(
      Edited(scene, "          PlayerPos: [Starts/Start0, Starts/Start1, Starts/Start2]\n", ""),
      "          KillsText: Hud/Kills\n", ""));
  GamePlay& mission = Start(1, 0);
  // Each missing reference logs its own line and ends just the step that uses it: the clock, the
  // dialog and the start event still come through.
  EXPECT_TRUE(Logged("'PlayerPos[0]' is out of range"));
  EXPECT_TRUE(Logged("'KillsText' was never set"));
  EXPECT_FLOAT_EQ(mission.totaltime, 60.0f) << "the clock was still set";
  EXPECT_TRUE(Shown("Dialogs/Objective"));
  EXPECT_TRUE(host.Service<Analytics>().WasReported("Level Started 0 Mode ID1"));
}

}  // namespace
}  // namespace ds::testing
