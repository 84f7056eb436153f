/*
 * Checks the level selection screen: what its developer switches do to saved progress, which
 * levels and chapters it lets the player choose, and which scene and mission slot a choice leads
 * to. Most tests write progress keys first, open the screen, which runs its first frame, then call
 * its methods directly and read back the keys, the shown objects or the mission. Progress has to
 * be written before the screen opens, since the screen acts on it then.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "mission/game_play.h"
#include "platform/app/application.h"
#include "platform/ui/button.h"
#include "tests/frontend/level_selection_fixture.h"

namespace ds::testing {
namespace {

using LevelSelectionTest = FrontendTest;

// Saved progress with chapter 1 at index 0. An unlocked value is the highest open level counted
// from 0, so 9 opens all ten; played is 1 once the chapter's tenth level has been started.
struct Progress {
  int unlocked[3];
  int played[3];
};

Progress ReadProgress(PersistentStore& store) {
  Progress p{};
  for (int chapter = 1; chapter <= 3; ++chapter) {
    p.unlocked[chapter - 1] = Get(store, keys::UnlockedLevel(chapter));
    p.played[chapter - 1] = Get(store, keys::ChapterLevel10Played(chapter));
  }
  return p;
}

// The developer switches rewrite the player's progress on opening, in the
// order lock, unlock, chapter 1, "chapter 2" (which has always completed
// chapter 3); outside developer mode they leave it alone and say why.
TEST_F(LevelSelectionTest, DeveloperSwitchesActOnlyInDeveloperMode) {
  // Holds the switch names to turn on in the scene and the progress expected once it has opened.
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    bool developer;
    Progress expected;
  } cases[] = {
      {"all locked", {"TestingAllLock"}, true, {{0, 0, 0}, {0, 0, 0}}},
      {"all unlocked", {"TestingAllUnlock"}, true, {{9, 9, 9}, {1, 1, 1}}},
      {"chapter 1 complete", {"TestingCh01Complete"}, true, {{9, 4, 5}, {1, 0, 1}}},
      {"chapter 2 switch completes chapter 3",
       {"TestingCh02Complete"},
       true,
       {{3, 4, 9}, {1, 0, 1}}},
      {"lock then unlock", {"TestingAllLock", "TestingAllUnlock"}, true, {{9, 9, 9}, {1, 1, 1}}},
      {"locked, then chapter 1",
       {"TestingAllLock", "TestingCh01Complete"},
       true,
       {{9, 0, 0}, {0, 0, 0}}},
      {"player's game", {"TestingAllUnlock", "TestingCh02Complete"}, false, {{3, 4, 5}, {1, 0, 1}}},
  };
  const std::string scene = MissionData("scenes/LevelSelection 1.yaml");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log outlives a case, so an old message could otherwise answer for a later one.
    host.log().Clear();
    for (int chapter = 1; chapter <= 3; ++chapter) {
      // Gives unlocked levels 3, 4, 5 and played marks 1, 0, 1, so each chapter can be told apart
      // and untouched values are easy to see. Completing chapter 1 turns this into 9, 4, 5 and
      // leaves the marks alone; after a lock it gives 9, 0, 0 with all marks 0.
      Write(keys::UnlockedLevel(chapter), chapter + 2);
      Write(keys::ChapterLevel10Played(chapter), chapter % 2);
    }
    host.Service<Application>().SetDeveloperMode(c.developer);
    std::string fields;
    // Indented deeper than the component's own entry, so the lines become its fields.
    for (const std::string& field : c.switches) fields += "          " + field + ": true\n";
    // Each case edits the unchanged scene text, so switches from earlier cases do not pile up.
    WriteScene("LevelSelection 1",
               Edited(scene, "      - Level_Selection:\n", "      - Level_Selection:\n" + fields));
    // Called for its effect: the switches act while the screen opens.
    LevelSelection();
    const Progress p = ReadProgress(host.store());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(p.unlocked[i], c.expected.unlocked[i]) << "chapter " << i + 1;
      EXPECT_EQ(p.played[i], c.expected.played[i]) << "chapter " << i + 1;
    }
    EXPECT_EQ(Logged("the Testing switches act only in developer mode"), !c.developer);
  }
}

// Out of test mode the mission builds what was chosen here: chapter 3 in
// the slots after chapter 2's.
TEST_F(LevelSelectionTest, ContinueBuildsTheChosenLevelOfTheChosenChapter) {
  // Levels count from 0. Chapters 2 and 3 share the Sandstorm scene, where chapter 3 begins at
  // slot 10, so its level 2 is slot 10 + 2 = 12.
  struct Case {
    int chapter, level;
    const char* scene;
    int slot;
    const char* story;
  } cases[] = {{1, 2, "GamePlay", 2, "Find the depot"},
               {2, 1, "Sandstorm", 1, "Reach the radio mast"},
               {3, 2, "Sandstorm", 12, "Burn the fuel store"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    // A value of 2 opens levels 0 to 2, enough for every case.
    Write(keys::UnlockedLevel(c.chapter), 2);
    Level_Selection& screen = LevelSelection();
    screen.Chapter(c.chapter);
    screen.Level_Select(c.level);
    screen.ConTinue();
    // Runs about 72 frames, long enough for the loading screen to hand over to the mission.
    RunSeconds(1.2);
    ASSERT_EQ(Scene(), c.scene);
    GamePlay* mission = GamePlay::instance(host);
    // Ends the test here, since the checks below read through this pointer.
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->SelectedLevels, c.slot);
    EXPECT_EQ(mission->levelstorys, c.story);
    EXPECT_EQ(GameManager::Statics(host).Mode, c.chapter);
  }
}

// Only starting the tenth level counts, and only for the chapter it is in.
TEST_F(LevelSelectionTest, StartingTheTenthLevelMarksItsChapterPlayed) {
  for (int chapter = 1; chapter <= 3; ++chapter) {
    SCOPED_TRACE(chapter);
    for (int c = 1; c <= 3; ++c) {
      // All three chapters start fully open and unmarked, so the chapter chosen is the only
      // difference between them.
      Write(keys::UnlockedLevel(c), 9);
      Write(keys::ChapterLevel10Played(c), 0);
    }
    Level_Selection& screen = LevelSelection();
    screen.Chapter(chapter);
    // The ninth level, one short of the mark.
    screen.Level_Select(8);
    screen.ConTinue();
    EXPECT_EQ(Read(keys::ChapterLevel10Played(chapter)), 0);
    // No frame has run since the first ConTinue, so the same screen is still there to take a
    // second choice.
    screen.Level_Select(9);
    screen.ConTinue();
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(Read(keys::ChapterLevel10Played(c)), c == chapter ? 1 : 0) << "chapter " << c;
    }
  }
}

// A value below 0 (a save edited by hand) opens nothing, and nothing can be
// started.
TEST_F(LevelSelectionTest, ANegativeUnlockedLevelOpensNoLevel) {
  Write(keys::UnlockedLevel(1), -1);
  Level_Selection& screen = LevelSelection();
  screen.Chapter(1);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    const std::string button = "Canvas/Levels/Level" + std::to_string(level);
    EXPECT_TRUE(Shown(button + "/Lock"));
    EXPECT_FALSE(Component<Button>(button).interactable);
    EXPECT_FALSE(Shown(button + "/New"));
  }
  // Called directly, past the disabled button, so the screen itself has to refuse the level.
  screen.Level_Select(0);
  EXPECT_FALSE(Shown("Canvas/Levels/Continue"));
  screen.ConTinue();
  EXPECT_FALSE(Shown("Loading"));
  // The key is not written at all, so the refused choice leaves nothing behind in the save.
  EXPECT_FALSE(Has(host.store(), keys::SelectedLevel));
}

TEST_F(LevelSelectionTest, ChapterIgnoresNumbersOutsideOneToThree) {
  Level_Selection& screen = LevelSelection();
  // Set to a valid chapter beforehand, so a refused call that still wrote its number would show.
  GameManager::Statics(host).Mode = 2;
  for (int chapter : {0, 4, -1}) {
    SCOPED_TRACE(chapter);
    screen.Chapter(chapter);
    EXPECT_TRUE(Shown("Canvas/Chapters"));
    EXPECT_FALSE(Shown("Canvas/Levels"));
    EXPECT_EQ(GameManager::Statics(host).Mode, 2);
  }
}

// The bonus mission goes straight in when the build has it; a build list
// that names it without its file keeps the player here.
TEST_F(LevelSelectionTest, DesertCityLoadsOnlyWhatTheBuildHas) {
  struct Case {
    const char* name;
    bool listed, file;
    const char* scene;
  } cases[] = {{"in the build", true, true, "Desert City"},
               {"listed, no file", true, false, "LevelSelection 1"},
               {"not in the build", false, true, "LevelSelection 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    content.Write("build.yaml", std::string("scenes: [Consent, LevelSelection 1") +
                                    (c.listed ? ", Desert City" : "") + "]\n");
    // Clears what an earlier case wrote; removing a file that is not there is no error.
    std::filesystem::remove(content.path() / "scenes/Desert City.yaml");
    if (c.file) WriteScene("Desert City", "objects:\n  - name: Streets\n");
    Host own(QuietOptions(content.path()));  // reads the build list afresh
    // The fixture's Load works on the fixture's host, so this one is loaded and stepped by hand.
    ASSERT_TRUE(own.scenes().LoadSceneNow("LevelSelection 1"));
    own.Frame(kFrame);
    own.world().FindObjectOfType<Level_Selection>()->DesertCity();
    own.RunFrames(2, kFrame);
    EXPECT_EQ(own.scenes().activeSceneName(), c.scene);
    // The message depends on the build list alone: a listed scene whose file is missing does not
    // log it.
    EXPECT_EQ(own.log().Contains("'Desert City' is not in this build"), !c.listed);
    // The bonus scene as written here holds only Streets, so there is no loading screen to look up
    // once it has loaded. In the other cases the screen must be hidden again.
    if (std::string(c.scene) != "Desert City") {
      EXPECT_FALSE(own.world().FindByPath("Loading")->activeSelf());
    }
  }
}

}  // namespace
}  // namespace ds::testing
