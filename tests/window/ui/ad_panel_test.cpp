#include "platform/render/ui/ad_panel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/host.h"
#include "platform/platform_types.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/direct_ads_listener.h"
#include "platform/sdk/local_direct_ads.h"
#include "platform/sdk/local_mediation_ads.h"
#include "platform/window/game_window.h"
#include "platform/window/play_loop.h"
#include "tests/window/sdl_events.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The advert panel on a small hidden window over a host with no scene: the
// network's delays are shortened so that every advert plays out in a second.
struct Rig {
  Rig() {
    RegisterPlatformTypes();
    AdDelays delays;
    delays.init = 0.0f;
    delays.load = 0.0f;
    delays.open = 0.0f;
    delays.banner = 0.0f;
    delays.interstitial = 1.0f;
    delays.video = 1.0f;
    delays.skip = 0.5f;
    host.Service<AdNetwork>().SetDelays(delays);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop.Step(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }
  void Until(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) loop.Step(kFrame);
    ASSERT_TRUE(done());
  }

  // Loads an interstitial and shows it on the panel; `closed` counts the
  // times the SDK reports it closed.
  LocalMediationAds& ShowInterstitial(int& closed) {
    auto& ads = host.Service<LocalMediationAds>();
    ads.InterstitialAdClosedEvent.Subscribe([&closed] { ++closed; });
    ads.Init("key");
    ads.LoadInterstitial();
    Until([&] { return ads.IsInterstitialReady(); });
    ads.ShowInterstitial();
    Until([&] { return panel.showing(); });
    return ads;
  }

  // A mouse click, pressed and released, at a point in drawable pixels.
  void Click(glm::vec2 pixels) {
    const glm::vec2 points = pixels * glm::vec2(window.pointSize()) / glm::vec2(window.pixelSize());
    testing::PushClick(glm::ivec2(points));
    loop.Step(kFrame);
  }
  // Clicks the close or skip control; false when there is none to click.
  bool ClickClose() {
    const std::optional<ScreenRect> close = panel.CloseControl(loop.View().canvas);
    if (!close) return false;
    Click(close->center());
    return true;
  }
  // The corner where the control appears, clicked before it is there.
  void ClickCorner() {
    const CanvasMapping canvas = loop.View().canvas;
    Click(canvas.screen() - glm::vec2(170.0f, 80.0f) * canvas.scale());
  }

  Host host;
  GameWindow window{WindowOptions{.width = 640, .height = 360, .hidden = true, .vsync = false}};
  PlayLoop loop{host, window};
  AdPanel& panel = loop.Emplace<AdPanel>(host, window);
};

TEST(AdPanelTest, AnInterstitialShowsUntilThePlayerClosesIt) {
  Rig rig;
  int closed = 0;
  LocalMediationAds& ads = rig.ShowInterstitial(closed);

  // The panel covers the screen: no pixel of the cleared frame shows.
  rig.loop.Draw();
  const std::vector<std::uint8_t> pixels = rig.window.ReadPixels();
  EXPECT_GT(pixels[0] + pixels[1] + pixels[2], 0);

  ASSERT_TRUE(rig.ClickClose());
  rig.Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(rig.panel.showing());
  EXPECT_FALSE(ads.IsInterstitialReady());
}

TEST(AdPanelTest, AnInterstitialLeftAloneClosesWhenItsCountdownEnds) {
  Rig rig;
  int closed = 0;
  rig.ShowInterstitial(closed);
  rig.Seconds(0.5f);
  EXPECT_EQ(closed, 0);
  rig.Until([&] { return closed == 1; });
  EXPECT_FALSE(rig.panel.showing());
}

struct Listener : DirectAdsListener {
  void OnDirectAdsReady(const std::string&) override {}
  void OnDirectAdsDidError(const std::string&) override {}
  void OnDirectAdsDidStart(const std::string&) override {}
  void OnDirectAdsDidFinish(const std::string&, ShowResult r) override { results.push_back(r); }
  std::vector<ShowResult> results;
};

// A video skipped pays nothing; one watched to its end pays; a skip
// pressed before skipping is allowed does nothing.
TEST(AdPanelTest, AVideoSkippedPaysNothingAndOneWatchedToTheEndPays) {
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    Rig rig;
    auto& direct = rig.host.Service<LocalDirectAds>();
    Listener listener;
    direct.AddListener(listener);
    direct.Initialize("game", false);
    rig.Until([&] { return direct.IsReady("video"); });
    direct.Show("video");
    rig.Until([&] { return rig.panel.showing(); });
    rig.ClickCorner();
    EXPECT_TRUE(rig.panel.showing());
    rig.Seconds(0.5f);
    if (skip) {
      ASSERT_TRUE(rig.ClickClose());
    }
    rig.Until([&] { return !listener.results.empty(); });
    EXPECT_EQ(listener.results,
              std::vector<ShowResult>{skip ? ShowResult::Skipped : ShowResult::Finished});
    direct.RemoveListener(listener);
  }
}

TEST(AdPanelTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    Rig rig;
    auto& ads = rig.host.Service<LocalMediationAds>();
    int rewarded = 0;
    int closed = 0;
    ads.RewardedVideoAdRewardedEvent.Subscribe([&](const AdPlacement&) { ++rewarded; });
    ads.RewardedVideoAdClosedEvent.Subscribe([&] { ++closed; });
    ads.Init("key");
    rig.Until([&] { return ads.IsRewardedVideoAvailable(); });
    ads.ShowRewardedVideo();
    rig.Until([&] { return rig.panel.showing(); });
    rig.Seconds(0.5f);
    if (skip) {
      ASSERT_TRUE(rig.ClickClose());
    }
    rig.Until([&] { return closed == 1; });
    EXPECT_EQ(rewarded, skip ? 0 : 1);
  }
}

TEST(AdPanelTest, ABannerShowsAsAStripAtThePositionTheGameAsks) {
  Rig rig;
  auto& ads = rig.host.Service<LocalMediationAds>();
  ads.Init("key");
  ads.LoadBanner(BannerSize::Banner, BannerPosition::Top);
  rig.Until([&] { return ads.bannerShown(); });
  const auto lit = [&](int y) {
    rig.loop.Draw();
    const std::vector<std::uint8_t> pixels = rig.window.ReadPixels();
    const std::size_t i = (static_cast<std::size_t>(y) * 640 + 320) * 4;
    return pixels[i] + pixels[i + 1] + pixels[i + 2] > 0;
  };
  EXPECT_TRUE(lit(5));
  EXPECT_FALSE(lit(355));
  EXPECT_FALSE(rig.panel.showing());
  ads.DestroyBanner();
  EXPECT_FALSE(lit(5));
}

}  // namespace
}  // namespace ds
