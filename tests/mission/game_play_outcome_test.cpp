/*
 * Plays missions to their end and checks what each ending leaves behind: dialogs, saved cash and
 * unlocks, analytics events, the time scale and audio. Store values and statics are set first,
 * then Start builds the mission for a chapter and level, and the tests call the controller
 * directly or reach it through MissionHooks. Delayed effects need RunSeconds to come due, and
 * scene changes need a frame. The store outlives a mission, so tests that loop over cases write
 * their keys again each time.
 */
#include <limits>

#include "core/game_play_statics.h"
#include "platform/app/application.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/named_calls.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/mission_hooks.h"
#include "platform/fps/movement_controller.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

using MissionOutcome = MissionTest;

bool Reported(Host& host, const std::string& text) {
  return host.Service<Analytics>().WasReported(text);
}

// Kills past the target count as well: kills 3, 4 and 5 each schedule their own run 4.5 seconds
// later, so the one callback runs three times.
TEST_F(MissionOutcome, EachKillAtOrPastTheTargetRunsTheLastKillCallbacksOnce) {
  GamePlay& mission = Start(1, 0);  // three kills
  int runs = 0;
  GamePlayStatics::Of(host).LastEnemy.Add(mission, [&] { ++runs; });
  auto& movement = Component<MovementController>("Player");

  mission.UpdateKills();
  // The direct call and the hook feed the same counter, which is why the text reads 2 after one of
  // each.
  host.Service<MissionHooks>().UpdateKills();  // the wave manager's way in
  EXPECT_EQ(Component<Text>("Hud/Kills").text, "2 / 3");
  EXPECT_FALSE(StaticVariables::Of(host).isLastEnemy);
  EXPECT_FALSE(movement.frozen);

  mission.UpdateKills();
  EXPECT_TRUE(StaticVariables::Of(host).isLastEnemy);
  EXPECT_TRUE(movement.frozen);
  mission.UpdateKills();
  mission.UpdateKills();
  EXPECT_EQ(Component<Text>("Hud/Kills").text, "5 / 3");
  // 4.4 s stops just short of the 4.5 s delay and the further 0.2 s passes it, so the delay is
  // pinned down without relying on exact frame times.
  RunSeconds(4.4);
  EXPECT_EQ(runs, 0) << "4.5 seconds after each kill";
  RunSeconds(0.2);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(movement.frozen);
}

// One story whose callback fails costs one log line: the stories after it
// still run and the player is released.
TEST_F(MissionOutcome, AFailingLastKillCallbackStopsNeitherTheOthersNorTheRelease) {
  GamePlay& mission = Start(1, 2);  // one kill
  std::vector<std::string> ran;
  ClickActionList& lastEnemy = GamePlayStatics::Of(host).LastEnemy;
  lastEnemy.Add(mission, [&] { ran.push_back("first"); });
  // The log line names the owner passed here, so the failing entry gets a different owner from its
  // neighbours.
  lastEnemy.Add(Component<Text>("Hud/Kills"), [&] {
    mission.LevelStartAnims[7]->SetActive(true);  // a list too short for the level
    ran.push_back("never");
  });
  lastEnemy.Add(mission, [&] { ran.push_back("third"); });
  mission.UpdateKills();
  RunSeconds(5.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(Logged("Missing reference in 'Hud/Kills' Text LastEnemy: 'LevelStartAnims[7]'"));
  EXPECT_FALSE(Component<MovementController>("Player").frozen);
}

// The freeze comes with the last kill whether or not a story has registered, so the release must
// not depend on a callback being in the list.
TEST_F(MissionOutcome, AnEmptyLastKillListStillReleasesThePlayer) {
  GamePlay& mission = Start(1, 2);  // one kill
  mission.UpdateKills();
  EXPECT_TRUE(Component<MovementController>("Player").frozen);
  RunSeconds(5.0);
  EXPECT_FALSE(Component<MovementController>("Player").frozen);
}

// Chapter 2 has all ten levels in the test scene; the reward is level % 3's.
TEST_F(MissionOutcome, CompletionPaysUnlocksAndOffersTheRightDialogs) {
  struct Case {
    int level, unlocked, rated;
    // The value expected after completion. It rises by one when the level played is the newest
    // unlocked one, and stops at 9: level 5 with 5 unlocked stores 6, level 4 with 9 unlocked
    // leaves 9, and level 9 leaves 9.
    int storedUnlocked;
    // In these cases the rating offer appears when the completion unlocked a new level and rated
    // is still 0. Level 5 unlocks one but is already rated, so it gets no offer.
    bool chapterComplete, rateOffer;
  } cases[] = {
      {0, 0, 0, 1, false, true},  {1, 3, 0, 3, false, false}, {2, 2, 0, 3, false, true},
      {5, 5, 1, 6, false, false}, {8, 8, 0, 9, false, true},  {9, 9, 0, 9, true, false},
      {9, 9, 2, 9, true, false},  {4, 9, 0, 9, false, false},
  };
  // Level 5 gives index 2 and pays 1200; level 9 gives index 0 and pays 500.
  const int rewards[] = {500, 800, 1200};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlocked));
    // Set back for every case, since the reward of the case before is still in the store and would
    // add up.
    Write(keys::Cash, 100);
    Write(keys::UnlockedLevel(2), c.unlocked);
    Write(keys::rated, c.rated);
    GamePlay& mission = Start(2, c.level);
    mission.StartGame();
    mission.LevelCompleted();
    const int reward = rewards[c.level % 3];
    EXPECT_EQ(Read(keys::Cash), 100 + reward);
    EXPECT_EQ(GameManager::Statics(host).reward, reward);
    EXPECT_EQ(Component<Text>("Dialogs/LevelComplete/Reward").text, std::to_string(reward));
    EXPECT_EQ(Read(keys::UnlockedLevel(2)), c.storedUnlocked);
    EXPECT_TRUE(Shown("Dialogs/LevelComplete"));
    EXPECT_EQ(Shown("Dialogs/GameComplete"), c.chapterComplete);
    EXPECT_EQ(Shown("Dialogs/RateUs"), c.rateOffer);
    EXPECT_FALSE(mission.timecheck);
    EXPECT_TRUE(Reported(host, "Level Completed " + std::to_string(c.level) + " Mode ID2"));

    mission.LevelCompleted();  // the guard: nothing is paid twice
    EXPECT_EQ(Read(keys::Cash), 100 + reward);
  }
}

// Chapter 3's level 4 is played from slot 14 of the controller's lists. Completion puts
// SelectedLevels back to the level index, and the unlock, the event and the next level all count
// from that 4.
TEST_F(MissionOutcome, ChapterThreeCompletesByLevelIndexAndGoesOnToTheNext) {
  Write(keys::UnlockedLevel(3), 4);
  GamePlay& mission = Start(3, 4);
  mission.LevelCompleted();
  EXPECT_EQ(mission.SelectedLevels, 4);
  EXPECT_EQ(Read(keys::UnlockedLevel(3)), 5);
  EXPECT_TRUE(Reported(host, "Level Completed 4 Mode ID3"));
  // Time is stopped by hand, so the scale of 1 read below is the work of Next_Level.
  host.clock().SetTimeScale(0.0f);
  mission.Next_Level();
  EXPECT_EQ(Read(keys::SelectedLevel), 5);
  EXPECT_TRUE(GameManager::Statics(host).level);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
}

// Level 10 does not exist: in "Sandstorm" slot 10 would be chapter 3's
// tutorial played as chapter 2, in "GamePlay" no level at all.
TEST_F(MissionOutcome, AfterTheLastLevelNextLevelGoesToAFirstLevelWithTheListClosed) {
  for (int chapter : {1, 2, 3}) {
    SCOPED_TRACE(chapter);
    // Starts as true, so the false expected below has to be set on the way out of the level.
    GameManager::Statics(host).level = true;
    Write(keys::UnlockedLevel(chapter), 9);
    GamePlay& mission = Start(chapter, 9);
    mission.LevelCompleted();
    mission.Next_Level();
    EXPECT_EQ(Read(keys::SelectedLevel), 0);
    EXPECT_FALSE(GameManager::Statics(host).level);
    EXPECT_TRUE(Shown("Loading"));
  }
}

// A save file edited by hand: the level is used as it is, the lists have no
// entry for it, and nothing overflows (chapter 3's slot stops at the int range).
TEST_F(MissionOutcome, ALevelOutsideTheListsStopsOnlyTheStepsThatNeedIt) {
  // The stored level after Next_Level is in next. A level at or past the last goes back to 0,
  // which also spares the largest int an increment that would overflow. Negative levels just move
  // up by one, so -5 becomes -4.
  struct Case {
    int chapter, level, next;
  } cases[] = {{3, std::numeric_limits<int>::max(), 0},  // past the chapter: a chapter's first
               {3, std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1},
               {1, -5, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Cleared so that the out-of-range line found below belongs to this case.
    host.log().Clear();
    GamePlay& mission = Start(c.chapter, c.level);
    EXPECT_TRUE(Logged("is out of range"));
    // As the buttons and the framework call them: a missing entry ends the call.
    for (const char* operation : {"StartGame", "UpdateKills", "LevelCompleted", "Next_Level"}) {
      CallOperation(mission, operation);
    }
    EXPECT_EQ(Read(keys::SelectedLevel), c.next);
    EXPECT_TRUE(Shown("Loading"));
  }
}

TEST_F(MissionOutcome, AMissingDialogDoesNotKeepTheRewardFromBeingPaid) {
  // Taking the line out of the scene text leaves the field unset, as in a scene where nobody
  // filled it in.
  SetScene(Edited(scene, "          LevelCompleteDG: Dialogs/LevelComplete\n", ""));
  GamePlay& mission = Start(1, 0);
  mission.LevelCompleted();
  EXPECT_TRUE(Logged("'LevelCompleteDG' was never set"));
  // The store started without cash, so level 0's reward of 500 is the whole balance. Payment,
  // unlock and event all get through although the dialog step had nothing to show.
  EXPECT_EQ(Read(keys::Cash), 500);
  EXPECT_EQ(Read(keys::UnlockedLevel(1)), 1);
  EXPECT_TRUE(Reported(host, "Level Completed 0 Mode ID1"));
}

// The first failure takes the guard, so calling all three methods afterwards leaves its dialog as
// the only one shown. Start gives each case a new mission with the guard clear.
TEST_F(MissionOutcome, FailureDialogsShareOneGuardThatAReviveClears) {
  struct Case {
    void (GamePlay::*fail)();
    const char* dialog;
  } cases[] = {{&GamePlay::LevelFailed, "Dialogs/LevelFailed"},
               {&GamePlay::LevelFailed_NoGrenadeKill, "Dialogs/NoGrenadeKill"},
               {&GamePlay::LevelFailed_NoGrenadeLeft, "Dialogs/NoGrenadeLeft"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    GamePlay& mission = Start(1, 0);
    mission.StartGame();
    // Shown first, so that finding it hidden afterwards means the failure hid it.
    Object("Hud/HeadShot").SetActive(true);
    // Half speed is neither the running nor the stopped scale, so a failure that set either of
    // them would be noticed.
    host.clock().SetTimeScale(0.5f);
    (mission.*c.fail)();
    EXPECT_TRUE(Shown(c.dialog));
    EXPECT_FALSE(Shown("Hud/HeadShot"));
    EXPECT_TRUE(Component<FPSPlayer>("Player").invulnerable);
    EXPECT_FALSE(mission.timecheck);
    EXPECT_EQ(host.clock().timeScale(), 0.5f) << "failure leaves the time scale alone";
    EXPECT_TRUE(Reported(host, "Level Failed 0 Mode ID1"));
    // The loop includes the method that has just failed the mission, so a repeat of the same
    // failure is covered too.
    for (const Case& other : cases) (mission.*other.fail)();
    for (const Case& other : cases) EXPECT_EQ(Shown(other.dialog), other.dialog == c.dialog);
  }
}

TEST_F(MissionOutcome, AReviveRefillsTheClockAndHealthAndAllowsAnotherFailure) {
  GamePlay& mission = Start(1, 1);  // a 5-second level
  mission.StartGame();
  auto& look = Component<LookController>("Player/Camera");
  // Switched off by hand, because only then does finding it on again show that Revive enables it.
  look.SetEnabled(false);
  mission.LevelFailed();
  host.clock().SetTimeScale(0.0f);
  mission.Revive();
  EXPECT_FALSE(Shown("Dialogs/LevelFailed"));
  EXPECT_FLOAT_EQ(Component<FPSPlayer>("Player").hitPoints, 140.0f);
  EXPECT_FALSE(Component<FPSPlayer>("Player").invulnerable);
  EXPECT_TRUE(look.enabled());
  EXPECT_TRUE(mission.timecheck);
  // The refill is a fixed 300 seconds and not the level's own 5.
  EXPECT_FLOAT_EQ(mission.totaltime, 300.0f);
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
  // This second dialog can open only because Revive cleared the guard taken by the first failure.
  mission.LevelFailed();
  EXPECT_TRUE(Shown("Dialogs/LevelFailed"));
}

TEST_F(MissionOutcome, TheGrenadeTutorialFailsWhenTooFewEnemiesFellAndTriggersAtThreeKills) {
  // Gives Level1 a Story child whose last-kill trigger calls a counter, so the test can see how
  // often and when the story is run.
  std::string text = Edited(scene, "  - name: Level1\n    active: false\n",
                            "  - name: Level1\n    active: false\n    children:\n"
                            "      - name: Story\n        components:\n"
                            "          - CallCounter\n"
                            "          - LevelStory:\n              LastKillTrigger:\n"
                            "                - {target: Level1/Story, component: CallCounter, "
                            "call: Count}\n");
  SetScene(text);
  GamePlay& mission = Start(3, 0);  // slot 10 repeats level 1
  mission.StartGame();
  mission.totaltime = 100.0f;  // level 1's clock is only 5 seconds
  host.Service<MissionHooks>().ScheduleGrenadeCheck(4.0);
  // Two kills fall short of the tutorial's three but meet level 1's own target. Two delays
  // therefore run side by side: the story comes due after 4.5 s and the grenade failure after 6 s,
  // both within the 6.1 s played below.
  mission.UpdateKills();
  mission.UpdateKills();
  RunSeconds(5.9);
  EXPECT_FALSE(Shown("Dialogs/NoGrenadeLeft"));
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("Dialogs/NoGrenadeLeft")) << "4 s, then 2 s more";

  auto& story = Component<CallCounter>("Level1/Story");
  EXPECT_EQ(story.raised, 1) << "level 1's target is two kills: its story ran 4.5 s after";
  mission.UpdateKills();
  RunSeconds(0.1);
  EXPECT_EQ(story.raised, 2) << "at once on the third kill";
  // Puts the count at three again without a kill. A trigger that looked at the number alone would
  // raise the counter to 3.
  mission.Enemieskilled = 3;
  RunSeconds(0.1);
  EXPECT_EQ(story.raised, 2) << "once a mission";

  mission.GrenadeTutorialSuccessful();
  EXPECT_FALSE(host.Service<MissionHooks>().GrenadeTutorialActive());
}

TEST_F(MissionOutcome, EnoughTutorialKillsMeanNoGrenadeFailure) {
  GamePlay& mission = Start(1, 0);
  for (int i = 0; i < 3; ++i) mission.UpdateKills();
  // Starts the check itself instead of scheduling it, so just the last 2 s of waiting remain and 3
  // s are enough to see a failure.
  mission.Check_ForGrenadeinvain();
  RunSeconds(3.0);
  EXPECT_FALSE(Shown("Dialogs/NoGrenadeLeft"));
}

TEST_F(MissionOutcome, PauseStopsTimeAndAudioAndResumeRestoresThemOnlyWithSoundOn) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    GameManager::Statics(host).sound = sound;
    GamePlay& mission = Start(1, 1);
    mission.StartGame();
    host.Service<MissionHooks>().RequestPause();  // the framework's pause control
    EXPECT_TRUE(Shown("Dialogs/Pause"));
    EXPECT_EQ(host.clock().timeScale(), 0.0f);
    EXPECT_TRUE(host.Service<AudioSystem>().paused());
    // Level 1 has a 5-second clock, so 10 s would end the mission if its time still moved.
    RunSeconds(10.0);
    EXPECT_FALSE(Shown("Dialogs/TimeOver")) << "the clock stands still while paused";
    mission.Resume();
    EXPECT_FALSE(Shown("Dialogs/Pause"));
    EXPECT_EQ(host.clock().timeScale(), 1.0f);
    // Time comes back in both cases, but with the sound switch off the audio stays paused.
    EXPECT_EQ(host.Service<AudioSystem>().paused(), !sound);
  }
}

TEST_F(MissionOutcome, RestartAndMainMenuLoadTheirScenesAtTheEndOfTheFrame) {
  GamePlay& first = Start(1, 0);
  first.StartGame();
  first.UpdateKills();
  first.Pause();
  first.Restart();
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
  // Restart merely asks for the load. The first frame ends with the scene change and the second
  // lets the new mission start.
  host.Frame(kFrame);
  host.Frame(kFrame);
  // The old controller went with its scene, so the reference first must not be used from here on;
  // the new controller is fetched instead.
  GamePlay* again = GamePlay::instance(host);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Enemieskilled, 0);
  EXPECT_TRUE(Shown("Dialogs/Objective"));

  again->MainMenu();
  host.Frame(kFrame);
  EXPECT_EQ(host.scenes().activeSceneName(), "MainMenu");
  EXPECT_EQ(GamePlay::instance(host), nullptr) << "no mission controller outside a mission";
  // Emptied so that the check below sees only what the hook itself would log.
  host.log().Clear();
  host.Service<MissionHooks>().LevelFailed();  // a hook with no mission does nothing
  EXPECT_TRUE(host.log().Lines().empty());
}

// The ways out of a mission start the next scene with time and (with the
// sound switch on) audio running, and each asks for an interstitial.
TEST_F(MissionOutcome, RestartAndMainMenuResumeTimeAndAudioAndShowAnInterstitial) {
  ASSERT_TRUE(host.scenes().LoadSceneNow("Consent"));  // the ad controller, kept for the run
  RunSeconds(1.0);
  struct Case {
    const char* name;
    void (GamePlay::*leave)();
    bool sound;
    const char* scene;
  } cases[] = {{"restart, sound on", &GamePlay::Restart, true, "GamePlay"},
               {"restart, sound off", &GamePlay::Restart, false, "GamePlay"},
               {"main menu, sound on", &GamePlay::MainMenu, true, "MainMenu"},
               {"main menu, sound off", &GamePlay::MainMenu, false, "MainMenu"}};
  AudioSystem& audio = host.Service<AudioSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::Statics(host).sound = c.sound;
    GamePlay& mission = Start(1, 0);
    mission.StartGame();
    RunSeconds(6.0);  // the last interstitial is over and the next is ready
    // Audio and time are both stopped by hand, so their values after leaving are the work of the
    // method being tried.
    audio.SetPaused(true);
    host.clock().SetTimeScale(0.0f);
    host.log().Clear();
    (mission.*c.leave)();
    // Time, audio and the advert are settled inside the call; the scene follows with the next
    // frame.
    EXPECT_EQ(host.clock().timeScale(), 1.0f);
    EXPECT_EQ(audio.paused(), !c.sound);
    EXPECT_TRUE(Logged("Ad shown: direct video"));
    host.Frame(kFrame);
    EXPECT_EQ(host.scenes().activeSceneName(), c.scene);
  }
}

TEST_F(MissionOutcome, TimeOverPausesAudioAndHidesTheHeadshotPanels) {
  GamePlay& mission = Start(1, 0);
  mission.StartGame();
  Object("Hud/HeadShot").SetActive(true);
  Object("Hud/MedicPanel").SetActive(true);
  AudioSystem& audio = host.Service<AudioSystem>();
  // The paused audio expected below means something only if it was running up to here.
  ASSERT_FALSE(audio.paused());
  // Leaves less than one frame on the clock, so a single frame runs it out.
  mission.totaltime = 0.001f;
  host.Frame(kFrame);
  EXPECT_TRUE(Shown("Dialogs/TimeOver"));
  EXPECT_TRUE(audio.paused());
  EXPECT_FALSE(Shown("Hud/HeadShot"));
  EXPECT_FALSE(Shown("Hud/MedicPanel"));
  EXPECT_FALSE(mission.timecheck);
  EXPECT_TRUE(Logged("Time Over"));
  // Running out of time is reported with the same event as the other failures.
  EXPECT_TRUE(Reported(host, "Level Failed 0 Mode ID1"));
}

// Bound to scene events: the level is won that many seconds of game time later.
TEST_F(MissionOutcome, DelayCompleteCompletesTheLevelAfterItsDelay) {
  GamePlay& mission = Start(1, 0);
  mission.StartGame();
  mission.DelayComplete(2.0f);
  // 1.9 s lies just before the 2 s delay and the 0.2 s after it just past, so the completion falls
  // between the two checks.
  RunSeconds(1.9);
  EXPECT_FALSE(Shown("Dialogs/LevelComplete"));
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("Dialogs/LevelComplete"));
  EXPECT_EQ(Read(keys::Cash), 500);
  mission.DelayComplete(0.5f);  // a second completion is ignored
  // Longer than the 0.5 s delay, so the second completion has come due before the cash is read
  // again.
  RunSeconds(1.0);
  EXPECT_EQ(Read(keys::Cash), 500);
}

TEST_F(MissionOutcome, RatingAndLinksOpenTheirPages) {
  GamePlay& mission = Start(1, 0);
  mission.RateUs();
  mission.GameLinks("https://example.com/more-games");
  // RateUs also stores the rating, and a stored 1 is what keeps the offer away on later
  // completions.
  EXPECT_EQ(Read(keys::rated), 1);
  // Compared as a whole list, so the order counts and an extra page would fail the test.
  const std::vector<std::string> expected = {"market://details?id=com.duststrike.game",
                                             "https://example.com/more-games"};
  EXPECT_EQ(host.Service<Application>().openedUrls(), expected);
}

}  // namespace
}  // namespace ds::testing
