/*
 * Runs the local direct-ads SDK on a simulated host and checks what its listener hears, in which
 * order and at which real second. A test changes `ads` or the shared `network`, runs whole frames
 * of 1/8 s, then compares the recorded lines. Answers arrive while frames run, so time must pass
 * between a request and the check of its answer. Expected times are sums of the delays in
 * `TestDelays`.
 */
#include <gtest/gtest.h>

#include "platform/sdk/local_direct_ads.h"
#include "tests/sdk_ads/sdk_test_host.h"

namespace ds::testing {
namespace {

using Events = std::vector<std::string>;

const char* ResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  return "?";
}

// Writes every listener call as a line, with the real time it came at.
class RecordingListener : public DirectAdsListener {
 public:
  explicit RecordingListener(Host& host) : host_(host) {}

  void OnDirectAdsReady(const std::string& id) override { Add("Ready " + id); }
  void OnDirectAdsDidError(const std::string& message) override { Add("Error " + message); }
  void OnDirectAdsDidStart(const std::string& id) override { Add("Start " + id); }
  void OnDirectAdsDidFinish(const std::string& id, ShowResult result) override {
    Add("Finish " + id + " " + ResultName(result));
  }

  // `events` and `times` grow together, one entry each per call, so index i in one belongs to
  // index i in the other; clear both or neither.
  Events events;
  std::vector<double> times;

 private:
  void Add(std::string line) {
    events.push_back(std::move(line));
    times.push_back(host_.clock().realtime());
  }
  Host& host_;
};

// The base class is built first, so `host` exists when the members take their service and clock
// from it. The constructor body runs after the members, so the listener is complete when it is
// added.
class DirectAdsTest : public ::testing::Test, protected SdkTestHost {
 protected:
  DirectAdsTest() { ads.AddListener(listener); }

  // Four frames cover the 0.5 s init delay, after which both video placements are ready. Whatever
  // was recorded before, including by the test itself, is dropped, so later checks see new calls
  // only.
  void InitialiseAndFill() {
    ads.Initialize("1234567", true);
    RunRealSeconds(0.5);
    listener.events.clear();
    listener.times.clear();
  }

  LocalDirectAds& ads = host.Service<LocalDirectAds>();
  RecordingListener listener{host};
};

TEST_F(DirectAdsTest, InitialisingRecordsTheGameAndFillsEachPlacementAfterTheDelay) {
  EXPECT_EQ(&DirectAds::Get(host), static_cast<DirectAds*>(&ads));
  EXPECT_TRUE(ads.IsSupported());
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));

  ads.Initialize("1234567", true);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_EQ(ads.gameId(), "1234567");
  EXPECT_TRUE(ads.testMode());
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));

  RunRealSeconds(0.5);
  EXPECT_EQ(listener.events, (Events{"Ready video", "Ready rewardedVideo"}));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_TRUE(ads.IsReady()) << "the default placement is video";
  EXPECT_FALSE(ads.IsReady("bannerAds")) << "banners are not videos";

  ads.Initialize("other", false);
  EXPECT_EQ(ads.gameId(), "1234567") << "a second initialise is ignored";
}

TEST_F(DirectAdsTest, AnUnsupportedDeviceNeverInitialises) {
  ads.SetSupported(false);
  ads.Initialize("1234567", false);
  RunRealSeconds(1);
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsReady("video"));
  EXPECT_EQ(listener.events, Events{"Error Direct ads are not supported on this device"});
}

TEST_F(DirectAdsTest, WithoutFillNoPlacementBecomesReadyUntilTheNetworkHasAdverts) {
  // Switched off before initialising so that the first try, at 0.5 s, already finds nothing. A
  // missing fill is silent: no error reaches the listener.
  network.SetFill(false);
  ads.Initialize("1234567", false);
  RunRealSeconds(2);
  EXPECT_FALSE(ads.IsReady("video"));
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  EXPECT_TRUE(listener.events.empty());

  network.SetFill(true);  // the SDK tries again every load delay
  RunRealSeconds(0.5);
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_EQ(listener.events, (Events{"Ready video", "Ready rewardedVideo"}));
  // Tries fall at 0.5, 1.5 and 2.5 s: the init delay, then one load delay after another. Fill
  // returns at 2 s, so the try at 2.5 s is the first to succeed, for both placements in the same
  // frame.
  EXPECT_EQ(listener.times, (std::vector<double>{2.5, 2.5}));
}

TEST_F(DirectAdsTest, EachOutcomeFinishesTheShownPlacementWithItsResultInRealTime) {
  struct Case {
    VideoOutcome outcome;
    Events events;
    std::vector<double> times;  // from the show request
  };
  // Opening takes 0.25 s, then a full video 3 s or a skipped one 1 s, and the refill 1 s more:
  // 0.25 + 3 = 3.25, then 4.25. A failed video ends at the moment it would have opened, so its
  // refill comes at 0.25 + 1 = 1.25.
  const std::vector<Case> cases = {
      {VideoOutcome::Completed,
       {"Start rewardedVideo", "Finish rewardedVideo Finished", "Ready rewardedVideo"},
       {0.25, 3.25, 4.25}},
      {VideoOutcome::Skipped,
       {"Start rewardedVideo", "Finish rewardedVideo Skipped", "Ready rewardedVideo"},
       {0.25, 1.25, 2.25}},
      {VideoOutcome::Failed,
       {"Start rewardedVideo", "Error Video failed to play", "Finish rewardedVideo Failed",
        "Ready rewardedVideo"},
       {0.25, 0.25, 0.25, 1.25}},
  };
  InitialiseAndFill();
  host.clock().SetTimeScale(0.0f);  // a paused game still plays its adverts
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumNames<VideoOutcome>::names[int(c.outcome)]);
    listener.events.clear();
    listener.times.clear();
    network.SetVideoOutcome(c.outcome);
    // The cases share one host and clock, so times are measured from each show.
    const double shownAt = now();
    ads.Show("rewardedVideo");
    EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "a playing placement is not ready";
    EXPECT_TRUE(ads.IsReady("video")) << "other placements stay ready";
    // Longer than the slowest case, 4.25 s, so the placement is ready again before the next case
    // shows it.
    RunRealSeconds(5);
    EXPECT_EQ(listener.events, c.events);
    ASSERT_EQ(listener.times.size(), c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      EXPECT_EQ(listener.times[i] - shownAt, c.times[i]) << listener.events[i];
    }
  }
  EXPECT_EQ(ads.shown(), Events(3, "rewardedVideo"));
  // Game time still stands at the 0.5 s of the initial fill, although 15 real seconds have passed
  // since.
  EXPECT_EQ(host.clock().time(), 0.5);
}

TEST_F(DirectAdsTest, ShowingWhatIsNotReadyFailsAtOnce) {
  ads.Show("video");  // before initialising
  RunRealSeconds(0.125);
  EXPECT_EQ(listener.events, (Events{"Error Placement video is not ready", "Finish video Failed"}));

  InitialiseAndFill();
  ads.Show("video");
  ads.Show("video");  // already playing
  ads.Show("interstitialVideo");
  // One frame is enough for the refusals but shorter than the 0.25 s opening delay, so the `video`
  // show that was accepted has not reported its start yet.
  RunRealSeconds(0.125);
  EXPECT_EQ(listener.events, (Events{"Error Placement video is not ready", "Finish video Failed",
                                     "Error Placement interstitialVideo does not exist",
                                     "Finish interstitialVideo Failed"}));
  EXPECT_EQ(ads.shown(), Events{"video"});
}

TEST_F(DirectAdsTest, EveryAdvertThatStartsShowingWritesOneLogLineWithItsPlacement) {
  ads.Show("video");  // before initialising
  RunRealSeconds(0.125);
  // The message after `<<` is evaluated only when the check fails, so `front()` is not called on
  // an empty list.
  EXPECT_TRUE(host.log().Lines().empty()) << host.log().Lines().front();

  InitialiseAndFill();
  ads.Show("video");
  ads.Show();  // the default placement, video, is playing
  ads.Show("rewardedVideo");
  ads.Show("interstitialVideo");  // no such placement
  ads.ShowBanner("bannerAds");    // banners are no shows
  RunRealSeconds(1);
  EXPECT_EQ(host.log().Lines(),
            (Events{"Ad shown: direct video", "Ad shown: direct rewardedVideo"}));

  RunRealSeconds(5);  // both finished and refilled
  host.log().Clear();
  network.SetVideoOutcome(VideoOutcome::Failed);
  ads.Show();
  RunRealSeconds(1);
  EXPECT_EQ(host.log().Lines(), Events{"Ad shown: direct video"}) << "failed videos count too";
  EXPECT_EQ(ads.shown(), (Events{"video", "rewardedVideo", "video"}));
}

TEST_F(DirectAdsTest, ARemovedListenerHearsNothing) {
  RecordingListener second(host);
  ads.AddListener(second);
  ads.AddListener(second);  // added once only
  ads.RemoveListener(listener);
  ads.Initialize("1234567", false);
  RunRealSeconds(0.5);
  EXPECT_TRUE(listener.events.empty());
  EXPECT_EQ(second.events, (Events{"Ready video", "Ready rewardedVideo"}));
}

TEST_F(DirectAdsTest, ConsentMetaDataIsKeptInOrderWithItsLatestValue) {
  ads.SetMetaData(AdMetaData{"gdpr"}.Set("consent", "true"));
  ads.SetMetaData(AdMetaData{"privacy"}.Set("consent", "true"));
  // Each call appends an entry, even for a category already present, so this becomes the third;
  // the two `Set` calls inside it share one key and leave one value.
  ads.SetMetaData(AdMetaData{"gdpr"}.Set("consent", "false").Set("consent", "true"));
  ASSERT_EQ(ads.metaData().size(), 3u);
  EXPECT_EQ(ads.metaData()[1].category, "privacy");
  EXPECT_EQ(ads.metaData()[2].values.size(), 1u) << "setting a key twice keeps one value";
  EXPECT_EQ(ads.MetaDataValue("gdpr", "consent"), "true");
  EXPECT_EQ(ads.MetaDataValue("privacy", "consent"), "true");
  EXPECT_EQ(ads.MetaDataValue("privacy", "age"), std::nullopt);
  EXPECT_EQ(ads.MetaDataValue("ccpa", "consent"), std::nullopt);
}

TEST_F(DirectAdsTest, BannerShowsAtItsPositionAndHidesWithoutBeingDestroyed) {
  InitialiseAndFill();
  ads.SetBannerPosition(DirectBannerPosition::TopCenter);
  ads.ShowBanner("bannerAds");
  // Three frames, one short of the 0.5 s banner delay; the next frame completes it.
  RunRealSeconds(0.375);
  EXPECT_FALSE(ads.bannerShown());
  RunRealSeconds(0.125);
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_EQ(ads.bannerPlacement(), "bannerAds");
  EXPECT_EQ(ads.bannerPosition(), DirectBannerPosition::TopCenter);

  ads.HideBanner();
  EXPECT_FALSE(ads.bannerShown());
  // With no fill a fresh load could not succeed, and no frame runs before the check, so the banner
  // must come back from what was already loaded.
  network.SetBannerFill(false);
  ads.ShowBanner("bannerAds");
  EXPECT_TRUE(ads.bannerShown()) << "a hidden banner comes back without loading again";
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(DirectAdsTest, BannerFailuresReachTheListener) {
  ads.ShowBanner("bannerAds");
  RunRealSeconds(0.125);
  EXPECT_EQ(listener.events, Events{"Error Banner bannerAds shown before initialisation"});

  InitialiseAndFill();
  ads.ShowBanner("video");
  network.SetBannerFill(false);
  ads.ShowBanner("bannerAds");
  RunRealSeconds(0.5);
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_EQ(listener.events, (Events{"Error Banner placement video does not exist",
                                     "Error Banner bannerAds: no fill"}));
}

TEST_F(DirectAdsTest, HidingBeforeTheBannerLoadsKeepsItHidden) {
  InitialiseAndFill();
  ads.ShowBanner("bannerAds");
  ads.HideBanner();
  RunRealSeconds(1);
  EXPECT_FALSE(ads.bannerShown());
}

}  // namespace
}  // namespace ds::testing
