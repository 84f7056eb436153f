/*
 * Checks the game-wide values reached through a Host and how long they live. They belong to one
 * host, so a new host starts from the initial values and two hosts keep separate ones. The
 * SceneSwitch tests load two small scenes in turn and check what is carried over: the values, the
 * GameManager object with its children and the callback list stay, while the rest of the old scene
 * goes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_types.h"
#include "core/game_manager.h"
#include "core/game_play_statics.h"
#include "core/static_variables.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::ElementsAre;

TEST(GameStatics, AFreshHostStartsFromTheInitialValues) {
  {
    // This host is filled with values that differ from the initial ones and destroyed at the end
    // of the block. Anything kept outside the host would then show up in the second one.
    Host earlier{QuietOptions()};
    GameManager::Statics(earlier) = {false, 3, true, 900, 3};
    StaticVariables::Of(earlier) = {true, true, true, 2};
    auto& holder = earlier.world().CreateObject("M").AddComponent<GameManager>();
    GamePlayStatics::Of(earlier).LastEnemy.Add(holder, [] {});
    GamePlayStatics::Of(earlier).instance = &holder;
  }
  Host host{QuietOptions()};
  const GameManagerStatics& game = GameManager::Statics(host);
  EXPECT_TRUE(game.sound);
  EXPECT_EQ(game.Mode, 0);
  EXPECT_FALSE(game.level);
  EXPECT_EQ(game.reward, 0);
  EXPECT_EQ(game.sceneno, 0);
  const StaticVariables& flags = StaticVariables::Of(host);
  EXPECT_FALSE(flags.isLastEnemy);
  EXPECT_FALSE(flags.InRedZone);
  EXPECT_FALSE(flags.isGrenadeTutorialActive);
  EXPECT_EQ(flags.HeadShotCounts, 0);
  EXPECT_FALSE(GamePlayStatics::Of(host).instance);
  EXPECT_TRUE(GamePlayStatics::Of(host).LastEnemy.empty());
}

TEST(GameStatics, TwoHostsDoNotShareTheirValues) {
  Host a{QuietOptions()};
  Host b{QuietOptions()};
  GameManager::Statics(a).Mode = 2;
  StaticVariables::Of(a).HeadShotCounts = 1;
  EXPECT_EQ(GameManager::Statics(b).Mode, 0);
  EXPECT_EQ(StaticVariables::Of(b).HeadShotCounts, 0);
}

TEST(GameStatics, ResetClearsTheMissionFlagsButNotTheGrenadeTutorial) {
  // Both tutorial values are tried, so a Reset that forced the flag either way would fail one of
  // the two passes.
  for (bool tutorial : {false, true}) {
    StaticVariables flags{true, true, tutorial, 3};
    flags.Reset();
    EXPECT_FALSE(flags.isLastEnemy);
    EXPECT_FALSE(flags.InRedZone);
    EXPECT_EQ(flags.HeadShotCounts, 0);
    EXPECT_EQ(flags.isGrenadeTutorialActive, tutorial);
  }
}

class SceneSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene below names GameManager as a component, so its type has to be registered before
    // the scene loads.
    RegisterCoreTypes();
    content.Write("build.yaml", "scenes: [MainMenu, Inventory]\n");
    content.Write("scenes/MainMenu.yaml",
                  "objects:\n"
                  "  - name: GameManager\n"
                  "    components: [GameManager]\n"
                  "    children: [{name: Settings}]\n"
                  "  - name: Menu\n");
    content.Write("scenes/Inventory.yaml", "objects:\n  - name: Shop\n");
  }
  // A failed ASSERT leaves only this helper, not the test that called it. LoadScene only requests
  // the switch, so one frame is run before the active scene is checked.
  void Load(const std::string& name) {
    std::vector<LoadError> errors;
    ASSERT_TRUE(host.scenes().LoadScene(name, &errors)) << JoinErrors(errors);
    host.Frame(0.016f);
    ASSERT_EQ(host.scenes().activeSceneName(), name);
  }

  // Declared before host because host is built from its path; members are initialized in
  // declaration order and destroyed in reverse.
  TempFolder content;
  Host host{QuietOptions(content.path())};
};

TEST_F(SceneSwitch, TheGameManagerObjectAndTheValuesOutliveTheScene) {
  Load("MainMenu");
  GameObject* holder = host.world().FindByPath("GameManager");
  ASSERT_NE(holder, nullptr);
  GameManager::Statics(host).Mode = 2;
  GameManager::Statics(host).sound = false;
  StaticVariables::Of(host).isGrenadeTutorialActive = true;

  Load("Inventory");
  // Comparing pointers shows that the very same object was carried over, not an equal one created
  // anew.
  EXPECT_EQ(host.world().FindByPath("GameManager"), holder);
  EXPECT_NE(host.world().FindByPath("GameManager/Settings"), nullptr) << "children go along";
  EXPECT_EQ(host.world().FindByPath("Menu"), nullptr);
  EXPECT_NE(host.world().FindByPath("Shop"), nullptr);
  EXPECT_EQ(GameManager::Statics(host).Mode, 2);
  EXPECT_FALSE(GameManager::Statics(host).sound);
  EXPECT_TRUE(StaticVariables::Of(host).isGrenadeTutorialActive);
}

// The mission controller's instance is weak: once its scene is gone it reads
// as unset, while the callback list, like every static, carries on.
TEST_F(SceneSwitch, TheMissionInstanceEmptiesWithItsSceneAndTheListStays) {
  Load("MainMenu");
  auto& controller = host.world().FindByPath("Menu")->AddComponent<Text>();
  GamePlayStatics& gamePlay = GamePlayStatics::Of(host);
  gamePlay.instance = &controller;
  std::vector<std::string> ran;
  // Its owner outlives the scene too.
  auto& survivor = *host.world().FindByPath("GameManager")->GetComponent<GameManager>();
  gamePlay.LastEnemy.Add(survivor, [&] { ran.push_back("story"); });
  // Read once while the scene is still loaded, so the null after the switch comes from the switch
  // and not from a reference that was never set.
  EXPECT_EQ(gamePlay.instance.Get(), &controller);

  Load("Inventory");
  EXPECT_EQ(gamePlay.instance.Get(), nullptr);
  gamePlay.LastEnemy.Run();
  EXPECT_THAT(ran, ElementsAre("story"));
}

}  // namespace
}  // namespace ds::testing
