#include <string>

#include "frontend/loading.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdk/local_direct_ads.h"
#include "services/ads_controller.h"
#include "tests/frontend/level_selection_fixture.h"

namespace ds::testing {
namespace {

// A screen with nothing but the loading screen, after the consent screen
// has made the ad controller. `bar` replaces the bar's animation.
class LoadingTest : public FrontendTest {
 protected:
  void Open(const std::string& bar = "") {
    std::string screen = MissionData("templates/LoadingScreen.yaml");
    if (!bar.empty()) {
      screen = Edited(screen,
                      "        - FillTween: {image: Loading/Bar, from: 0, to: 1, duration: 1, "
                      "realTime: true}",
                      bar);
    }
    content.Write("templates/LoadingScreen.yaml", screen);
    WriteScene("Start", "objects:\n  - {template: LoadingScreen, name: Loading, active: false}\n");
    Load("Consent");
    Load("Start");
  }

  // Shows the loading screen and counts the frames until the scene changes
  // (or gives up).
  int FramesUntilTheSwitch(int limit = 600) {
    Object("Loading").SetActive(true);
    for (int frame = 1; frame <= limit; ++frame) {
      host.Frame(kFrame);
      if (Scene() != "Start") return frame;
    }
    return -1;
  }
};

struct BarCase {
  const char* name;
  const char* bar;  // the bar's animation; empty: the template's own
  int frames;       // until the switch; -1: never
};

class LoadingBar : public LoadingTest, public ::testing::WithParamInterface<BarCase> {};

// Frame 1 starts the load, whose data is ready (0.9) at that frame's end;
// from then on the switch waits for the bar to reach 0.95.
TEST_P(LoadingBar, TheSwitchWaitsForTheDataAndTheBar) {
  const BarCase& c = GetParam();
  Open(c.bar);
  EXPECT_EQ(FramesUntilTheSwitch(), c.frames);
  if (c.frames > 0) {
    EXPECT_EQ(Scene(), "LevelSelection 1");
  } else {
    EXPECT_FLOAT_EQ(host.scenes().backgroundLoad()->progress(), 0.9f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, LoadingBar,
    ::testing::Values(
        BarCase{"FillingOverASecond", "", 57},
        BarCase{"StoppingAt095", "        - FillTween: {image: Loading/Bar, to: 0.95, duration: 1}",
                60},
        BarCase{"StoppingShortOf095",
                "        - FillTween: {image: Loading/Bar, to: 0.94, duration: 1}", -1},
        BarCase{"FullAlready", "        - FillTween: {image: Loading/Bar, from: 1, to: 1}", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar fills on real time: a screen shown from a paused game (the pause
// menu's way out) still gets there.
TEST_F(LoadingTest, TheBarFillsOnAPausedGame) {
  Open();
  host.clock().SetTimeScale(0.0f);
  EXPECT_EQ(FramesUntilTheSwitch(), 57);
}

// The caller names the scene just after showing the screen.
TEST_F(LoadingTest, TheNameSetAfterShowingIsTheOneLoaded) {
  Open();
  Object("Loading").SetActive(true);
  Component<Loading>("Loading").SceneName = "MainMenu";
  RunSeconds(1.2);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_TRUE(Logged("Pro :0"));
}

// A screen whose scene cannot load would hold the player for good.
TEST_F(LoadingTest, AFailedLoadSaysWhyAndGivesThePlayerTheirScreenBack) {
  Open();
  Object("Loading").SetActive(true);
  Component<Loading>("Loading").SceneName = "Nowhere";
  host.RunFrames(3, kFrame);
  EXPECT_TRUE(Logged("Loading: cannot load the scene 'Nowhere': "));
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(Scene(), "Start");
}

TEST_F(LoadingTest, TheBannerShowsWithTheScreenAndGoesWithIt) {
  Open();
  AdsController::Instance(host)->isMediation_BannerLoaded = false;  // the direct SDK's banner
  LocalDirectAds& ads = host.Service<LocalDirectAds>();
  Object("Loading").SetActive(true);
  RunSeconds(0.6);
  EXPECT_TRUE(ads.bannerShown());
  Object("Loading").SetActive(false);
  EXPECT_FALSE(ads.bannerShown());
  Object("Loading").SetActive(true);  // shown again: the load starts over
  RunSeconds(1.2);
  EXPECT_EQ(Scene(), "LevelSelection 1");
  EXPECT_FALSE(ads.bannerShown());
}

}  // namespace
}  // namespace ds::testing
