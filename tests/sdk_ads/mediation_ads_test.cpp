/*
 * Checks the local mediation SDK through the events it raises for rewarded videos, which refill by
 * themselves, for interstitials, which the tests load by request, and for banners. A
 * `MediationRecorder` turns the events into short lines with their real arrival times, and the
 * tests compare those lines, the state read from `ads` and the host's log. The rewarded-video test
 * builds a new host for every case instead of using the fixture. The last test exercises `AdEvent`
 * alone, without a host.
 */
#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/sdk/local_mediation_ads.h"
#include "tests/sdk_ads/mediation_recorder.h"
#include "tests/sdk_ads/sdk_test_host.h"

namespace ds::testing {
namespace {

using Events = std::vector<std::string>;

// `recorder` subscribes while the fixture is built, before the test body runs, so it also catches
// the events of the first initialisation.
class MediationAdsTest : public ::testing::Test, protected SdkTestHost {
 protected:
  LocalMediationAds& ads = host.Service<LocalMediationAds>();
  MediationRecorder recorder{host, ads};
};

TEST_F(MediationAdsTest, TheGameReachesTheHostsOneSdk) {
  EXPECT_EQ(&MediationAds::Agent(host), static_cast<MediationAds*>(&ads));
}

TEST_F(MediationAdsTest, InitialisingMakesARewardedVideoAvailableAfterTheInitDelay) {
  ads.ValidateIntegration();
  ads.Init("app-key");
  EXPECT_TRUE(ads.initialised());
  EXPECT_TRUE(ads.integrationValidated());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "nothing is loaded at once";

  // One frame short of the 0.5 s init delay, so the video must appear in the next frame and not
  // sooner.
  RunRealSeconds(0.375);
  EXPECT_TRUE(recorder.events().empty());
  RunRealSeconds(0.125);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  EXPECT_EQ(recorder.events(), Events{"Available"});

  ads.Init("another-key");
  RunRealSeconds(2);
  EXPECT_EQ(ads.appKey(), "app-key") << "a second init is ignored";
  EXPECT_EQ(recorder.events(), Events{"Available"});
}

TEST_F(MediationAdsTest, AnInitWithoutAppKeyStartsNothing) {
  ads.Init("");
  ads.LoadInterstitial();
  RunRealSeconds(2);
  EXPECT_FALSE(ads.initialised());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  // A load without a successful init fails with 510, where a load that finds no fill gives 509.
  EXPECT_EQ(recorder.events(), Events{"InterstitialLoadFailed 510"});
}

TEST_F(MediationAdsTest, InterstitialLoadsShowsAndClosesThenLoadsAgain) {
  ads.Init("app-key");
  ads.LoadInterstitial();
  ads.LoadInterstitial();  // a second request while loading is the same load
  RunRealSeconds(1);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_EQ(recorder.ArrivedAt("InterstitialReady"), 1.0);

  recorder.Clear();
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.IsInterstitialReady()) << "a shown interstitial is used up";
  RunRealSeconds(3);
  EXPECT_EQ(recorder.events(),
            (Events{"InterstitialOpened", "InterstitialShown", "InterstitialClosed"}));
  // Shown at 1 s: opening adds 0.25 s and the interstitial lasts 2 s, so it closes at 3.25 s.
  EXPECT_EQ(recorder.ArrivedAt("InterstitialOpened"), 1.25);
  EXPECT_EQ(recorder.ArrivedAt("InterstitialClosed"), 3.25);
  EXPECT_EQ(ads.interstitialsShown(), 1);

  ads.LoadInterstitial();
  RunRealSeconds(1);
  EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(MediationAdsTest, WithoutFillLoadsFailAndShowsFail) {
  network.SetFill(false);
  ads.Init("app-key");
  ads.LoadInterstitial();
  ads.ShowInterstitial();
  ads.ShowRewardedVideo();
  RunRealSeconds(1);
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  // The load fails only after its 1 s delay, so the refusals of both shows come first although the
  // load was requested before them.
  EXPECT_EQ(recorder.events(), (Events{"InterstitialShowFailed 509", "VideoShowFailed 509",
                                       "InterstitialLoadFailed 509"}));
  EXPECT_EQ(ads.interstitialsShown() + ads.rewardedVideosShown(), 0);
}

TEST_F(MediationAdsTest, OfflineNothingFillsUntilTheDeviceIsBackOnline) {
  Application& app = host.Service<Application>();
  app.SetInternetReachability(NetworkReachability::NotReachable);
  ads.Init("app-key");
  ads.LoadInterstitial();
  ads.LoadBanner(BannerSize::Banner, BannerPosition::Top);
  RunRealSeconds(1);
  // The banner answers after 0.5 s and the interstitial after 1 s, so the later request fails
  // first. The rewarded video reports no failure; it just stays unavailable.
  EXPECT_EQ(recorder.events(), (Events{"BannerLoadFailed 509", "InterstitialLoadFailed 509"}));

  app.SetInternetReachability(NetworkReachability::ViaCarrier);
  RunRealSeconds(1);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable()) << "the SDK keeps trying for a video";
  // The try at 0.5 s was offline; the next comes one load delay later, at 1.5 s, half a second
  // after the connection returned.
  EXPECT_EQ(recorder.ArrivedAt("Available"), 1.5);
}

TEST_F(MediationAdsTest, ReloadingFromTheFailureHandlerWaitsForTheNextLoad) {
  // The ad controller asks again as soon as a load fails.
  network.SetFill(false);
  // Requests a load from inside the failure event of the previous one. It must count as a new load
  // with its own 1 s delay, giving failures at 1, 2 and 3 s; an immediate answer would call the
  // handler over and over.
  ads.InterstitialAdLoadFailedEvent.Subscribe([this](const AdError&) { ads.LoadInterstitial(); });
  ads.Init("app-key");
  ads.LoadInterstitial();
  RunRealSeconds(3);
  EXPECT_EQ(recorder.events(), Events(3, "InterstitialLoadFailed 509"));

  network.SetFill(true);
  RunRealSeconds(1);
  EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(MediationAdsTest, EveryAdvertThatStartsShowingWritesOneLogLine) {
  ads.ShowInterstitial();   // nothing loaded
  ads.ShowRewardedVideo();  // nothing available
  RunRealSeconds(0.125);
  EXPECT_TRUE(host.log().Lines().empty()) << host.log().Lines().front();

  ads.Init("app-key");
  ads.LoadInterstitial();
  RunRealSeconds(1);
  ASSERT_TRUE(ads.IsInterstitialReady());
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());
  ads.ShowInterstitial();
  ads.ShowInterstitial();  // used up: refused
  ads.ShowRewardedVideo();
  ads.ShowRewardedVideo();  // already playing: refused
  // No frame has run since the shows, so the lines were written by the calls themselves; the two
  // refused shows wrote none.
  EXPECT_EQ(host.log().Lines(),
            (Events{"Ad shown: mediation interstitial", "Ad shown: mediation rewarded video"}))
      << "written when the show starts, before the advert opens";

  // A video that fails to play was still shown.
  RunRealSeconds(5);
  host.log().Clear();
  network.SetVideoOutcome(VideoOutcome::Failed);
  // The video shown at 1 s needs 4.25 s to play in full and refill, so a new one is ready by now,
  // at 6 s.
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());
  ads.ShowRewardedVideo();
  RunRealSeconds(1);
  EXPECT_EQ(host.log().Lines(), Events{"Ad shown: mediation rewarded video"});
  EXPECT_EQ(ads.interstitialsShown(), 1);
  EXPECT_EQ(ads.rewardedVideosShown(), 2);
}

struct RewardedCase {
  VideoOutcome outcome;
  std::vector<MediationRecorder::Arrival> expected;  // times from the show request
};

// Each case gets its own host, so clocks, counters and earlier events cannot carry over. Three
// outcomes at two time scales make six runs against one table: the times are real ones, so scale 0
// must change none of them.
TEST(MediationRewardedVideo, EventsFollowTheOutcomeInRealTimeEvenWhenTheGameIsStopped) {
  // A full video opens at 0.25 s, ends at 3.25 s and is refilled at 4.25 s. The reward comes
  // between the end and the close, and a skipped video gets neither end nor reward. A failed one
  // does not open, yet it is used up and refilled 1 s later.
  const std::vector<RewardedCase> cases = {
      {VideoOutcome::Completed,
       {{"VideoOpened", 0.25},
        {"Unavailable", 0.25},
        {"VideoStarted", 0.25},
        {"VideoEnded", 3.25},
        {"Rewarded Virtual Item 1", 3.25},
        {"VideoClosed", 3.25},
        {"Available", 4.25}}},
      {VideoOutcome::Skipped,
       {{"VideoOpened", 0.25},
        {"Unavailable", 0.25},
        {"VideoStarted", 0.25},
        {"VideoClosed", 1.25},
        {"Available", 2.25}}},
      {VideoOutcome::Failed,
       {{"Unavailable", 0.25}, {"VideoShowFailed 520", 0.25}, {"Available", 1.25}}},
  };
  for (float timeScale : {1.0f, 0.0f}) {
    for (const RewardedCase& c : cases) {
      SCOPED_TRACE(std::string(EnumNames<VideoOutcome>::names[int(c.outcome)]) + " at time scale " +
                   std::to_string(timeScale));
      Host host{QuietOptions()};
      host.Service<AdNetwork>().SetDelays(TestDelays());
      host.Service<AdNetwork>().SetVideoOutcome(c.outcome);
      LocalMediationAds& ads = host.Service<LocalMediationAds>();
      ads.Init("app-key");
      // Four frames of 1/8 s are the 0.5 s init delay. They run before the recorder exists, so the
      // first `Available` is not recorded.
      host.RunFrames(4, kFrame);
      ASSERT_TRUE(ads.IsRewardedVideoAvailable());
      host.clock().SetTimeScale(timeScale);
      const double shownAt = host.clock().realtime();
      const double gameTime = host.clock().time();
      MediationRecorder recorder{host, ads};

      ads.ShowRewardedVideo();
      ads.ShowRewardedVideo();  // a second tap while it plays gets no second video
      host.RunFrames(40, kFrame);

      // The refusal of the second tap arrives ahead of the opening at 0.25 s. It is taken off a
      // copy so that the rest lines up with the table by index.
      std::vector<MediationRecorder::Arrival> arrived = recorder.arrivals;
      ASSERT_FALSE(arrived.empty());
      ASSERT_EQ(arrived.front().event, "VideoShowFailed 509");
      arrived.erase(arrived.begin());
      ASSERT_EQ(arrived.size(), c.expected.size());
      for (std::size_t i = 0; i < arrived.size(); ++i) {
        EXPECT_EQ(arrived[i].event, c.expected[i].event);
        EXPECT_EQ(arrived[i].realtime - shownAt, c.expected[i].realtime) << arrived[i].event;
      }
      EXPECT_EQ(ads.rewardedVideosShown(), 1);
      if (timeScale == 0.0f) {
        EXPECT_EQ(host.clock().time(), gameTime);
      }
    }
  }
}

TEST_F(MediationAdsTest, BannerLoadsAtTheTopOrReportsItsFailure) {
  ads.Init("app-key");
  ads.LoadBanner(BannerSize::Smart, BannerPosition::Bottom);
  ads.LoadBanner(BannerSize::Banner, BannerPosition::Top);  // the latest request wins
  RunRealSeconds(0.375);
  EXPECT_FALSE(ads.bannerShown());
  RunRealSeconds(0.125);
  EXPECT_TRUE(ads.bannerShown());
  EXPECT_EQ(ads.bannerSize(), BannerSize::Banner);
  EXPECT_EQ(ads.bannerPosition(), BannerPosition::Top);
  EXPECT_EQ(recorder.events(), (Events{"Available", "BannerLoaded"})) << "one answer, not two";
  EXPECT_EQ(recorder.ArrivedAt("BannerLoaded"), 0.5);

  ads.DestroyBanner();
  EXPECT_FALSE(ads.bannerShown());

  network.SetBannerFill(false);
  ads.LoadBanner(BannerSize::Banner, BannerPosition::Top);
  RunRealSeconds(0.5);
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_EQ(recorder.ArrivedAt("BannerLoadFailed 509"), 1.0);
}

TEST_F(MediationAdsTest, DestroyingABannerBeforeItLoadsCancelsTheAnswer) {
  ads.Init("app-key");
  ads.LoadBanner(BannerSize::Banner, BannerPosition::Top);
  ads.DestroyBanner();
  RunRealSeconds(1);
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_EQ(recorder.ArrivedAt("BannerLoaded"), -1.0);
}

TEST(AdEventTest, HandlersMayUnsubscribeWhileTheEventIsRaised) {
  AdEvent<int> event;
  std::vector<std::string> calls;
  // Declared before the first handler, which captures it by reference and so sees the token
  // assigned later.
  AdEvent<int>::Token second = 0;
  AdEvent<int>::Token first = event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Unsubscribe(second);
    event.Subscribe([&](int) { calls.push_back("late"); });
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Raise(1);
  EXPECT_EQ(calls, Events{"first 1"}) << "a removed handler is skipped, a new one waits";

  // Without this, the second raise would run the first handler again and subscribe one more
  // `late`, leaving two subscribers.
  event.Unsubscribe(first);
  event.Raise(2);
  EXPECT_EQ(calls, (Events{"first 1", "late"}));
  EXPECT_EQ(event.subscriberCount(), 1u);
}

}  // namespace
}  // namespace ds::testing
