/*
 * Drives an AdsController inside a test host against the local mediation and direct ad SDKs, then
 * checks what each SDK was asked to do, which log lines appeared and what the save store holds.
 * Most tests follow one path: set store keys or network settings, call Start to load the first
 * scene, run enough frames for the SDKs to fill, call an operation, then run on until the ad has
 * ended. The order matters, since ad-free mode at start-up keeps the direct SDK from starting, and
 * Call_Rewarded_Menu clears the placement keys. Parameterised suites cover consent, interstitial
 * order, late starts of the direct SDK and the direct-only operations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "services/ads_controller.h"
#include "tests/services/ads_fixture.h"

namespace ds::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Gives one count for each of the 34 mediation events, so a test can demand the same number of all
// of them with Each. An event added to MediationAds has to be added here too, or a missing or
// doubled handler on it goes unnoticed.
std::vector<std::size_t> SubscriberCounts(const MediationAds& ads) {
  return {ads.RewardedVideoAvailabilityChangedEvent.subscriberCount(),
          ads.RewardedVideoAdOpenedEvent.subscriberCount(),
          ads.RewardedVideoAdRewardedEvent.subscriberCount(),
          ads.RewardedVideoAdClosedEvent.subscriberCount(),
          ads.RewardedVideoAdStartedEvent.subscriberCount(),
          ads.RewardedVideoAdEndedEvent.subscriberCount(),
          ads.RewardedVideoAdShowFailedEvent.subscriberCount(),
          ads.RewardedVideoAdClickedEvent.subscriberCount(),
          ads.RewardedVideoAdLoadedDemandOnlyEvent.subscriberCount(),
          ads.RewardedVideoAdLoadFailedDemandOnlyEvent.subscriberCount(),
          ads.RewardedVideoAdOpenedDemandOnlyEvent.subscriberCount(),
          ads.RewardedVideoAdRewardedDemandOnlyEvent.subscriberCount(),
          ads.RewardedVideoAdClosedDemandOnlyEvent.subscriberCount(),
          ads.RewardedVideoAdShowFailedDemandOnlyEvent.subscriberCount(),
          ads.RewardedVideoAdClickedDemandOnlyEvent.subscriberCount(),
          ads.InterstitialAdReadyEvent.subscriberCount(),
          ads.InterstitialAdLoadFailedEvent.subscriberCount(),
          ads.InterstitialAdShowSucceededEvent.subscriberCount(),
          ads.InterstitialAdShowFailedEvent.subscriberCount(),
          ads.InterstitialAdClickedEvent.subscriberCount(),
          ads.InterstitialAdOpenedEvent.subscriberCount(),
          ads.InterstitialAdClosedEvent.subscriberCount(),
          ads.InterstitialAdReadyDemandOnlyEvent.subscriberCount(),
          ads.InterstitialAdLoadFailedDemandOnlyEvent.subscriberCount(),
          ads.InterstitialAdShowFailedDemandOnlyEvent.subscriberCount(),
          ads.InterstitialAdClickedDemandOnlyEvent.subscriberCount(),
          ads.InterstitialAdOpenedDemandOnlyEvent.subscriberCount(),
          ads.InterstitialAdClosedDemandOnlyEvent.subscriberCount(),
          ads.BannerAdLoadedEvent.subscriberCount(),
          ads.BannerAdLoadFailedEvent.subscriberCount(),
          ads.BannerAdClickedEvent.subscriberCount(),
          ads.BannerAdScreenPresentedEvent.subscriberCount(),
          ads.BannerAdScreenDismissedEvent.subscriberCount(),
          ads.BannerAdLeftApplicationEvent.subscriberCount()};
}

// Calls an operation by its registered name with an empty argument, so parameterised cases can
// carry the name as text. The ASSERT leaves only this function when the name is unknown; the
// calling test is marked failed but runs on.
void CallOp(AdsController& ads, std::string_view op) {
  const OperationInfo* info = ads.type()->FindOperation(op);
  ASSERT_NE(info, nullptr) << op;
  info->call(ads, Value{});
}

// Start has already run the scene's first frame, so both SDKs must hold their ids here without
// further waiting. Only the ad content needs more time.
TEST_F(AdsFixture, StartUpInitialisesBothSdksWithTheSceneIdsAndLoadsAnInterstitial) {
  AdsController& ads = Start();
  EXPECT_EQ(AdsController::Instance(host), &ads);
  EXPECT_TRUE(direct.IsInitialized());
  EXPECT_EQ(direct.gameId(), "1234567");
  EXPECT_TRUE(direct.testMode());
  EXPECT_TRUE(mediation.integrationValidated());
  EXPECT_EQ(mediation.appKey(), "app-key");
  // The interstitial is ready only after the load delay. No test code asks for it, so its being
  // ready shows that the controller requested the load itself.
  RunUntilFilled();
  EXPECT_TRUE(mediation.IsInterstitialReady());
  EXPECT_TRUE(host.log().Contains(
      "kestrel-script: I got RewardedVideoAvailabilityChangedEvent, value = True"));
}

// Uses plain TEST because it needs two hosts, one after the other, where the fixture would supply
// just one.
TEST(AdsInstance, BelongsToItsHostNotToTheProcess) {
  {
    // This host is destroyed at the closing brace. An instance kept in a process-wide static would
    // still be set when the next host asks for it.
    Host earlier{QuietOptions()};
    earlier.world().CreateObject("Ads").AddComponent<AdsController>();
    ASSERT_NE(AdsController::Instance(earlier), nullptr);
  }
  Host host{QuietOptions()};
  EXPECT_EQ(AdsController::Instance(host), nullptr);
}

// The MainMenu scene carries its own AdsController with another key and a cash value of 999. The
// test steps through the load frame by frame to see the copy arrive, stay silent and go.
TEST_F(AdsFixture, TheFirstControllerOutlivesSceneLoadsAndACopyNeverReplacesIt) {
  AdsController& first = Start();
  // Calls LoadScene directly because the fixture's Load runs two frames, and the checks below need
  // the state between them.
  ASSERT_TRUE(host.scenes().LoadScene("MainMenu"));
  host.Frame(kFrame);  // the switch: the copy is created
  // Both controllers exist at this point, so a copy that subscribed would raise the counts to 2.
  EXPECT_THAT(SubscriberCounts(mediation), Each(1u)) << "the copy never listens";
  EXPECT_TRUE(host.log().Contains(
      "'MenuAds' AdsController is a second ad controller and goes after its first frame: 'Ads' "
      "AdsController serves every advert and payout"));
  host.Frame(kFrame);  // its first frame, after which it goes
  EXPECT_EQ(AdsController::Instance(host), &first);
  EXPECT_EQ(host.world().FindByPath("Ads"), &first.gameObject());
  // Screen came from the first scene and went with it, which shows that the switch does remove
  // objects and that Ads was deliberately kept.
  EXPECT_EQ(host.world().FindByPath("Screen"), nullptr);
  EXPECT_NE(host.world().FindByPath("Menu"), nullptr);
  EXPECT_THAT(host.world().FindObjectsOfType<AdsController>(), ElementsAre(&first))
      << "the copy goes after its first frame";
  EXPECT_THAT(SubscriberCounts(mediation), Each(1u)) << "the copy left no handlers behind";

  // One payout, at the first controller's value.
  RunUntilFilled();
  // The call comes before the key is written because it resets all three placement keys. The key
  // then waits while the video plays, as it would for a menu button.
  first.Call_Rewarded_Menu();
  Write(keys::reward, 1);
  RunVideo();
  // The balance tells the controllers apart: 250 is the first one's value alone, 999 would be the
  // copy's, and 1249 would mean both had paid.
  EXPECT_EQ(Read(keys::Cash), kCashValue);
}

// The direct SDK was not started with the first scene (ad-free then); the
// copy starts it, and the first controller is the one that hears its videos.
TEST_F(AdsFixture, ACopyStartingTheDirectSdkLeavesTheFirstControllerListening) {
  // Set before Start, because the controller reads ad-free mode when it decides whether to start
  // the direct SDK.
  Write(keys::removeads, 1);
  AdsController& first = Start("");
  ASSERT_FALSE(direct.IsInitialized());
  // Lifted before the second scene loads, so the copy's start-up finds adverts allowed.
  Write(keys::removeads, 0);
  Load("MainMenu");
  EXPECT_TRUE(direct.IsInitialized());
  // The copy's scene entry sets no direct id, so this value can only come from the first
  // controller.
  EXPECT_EQ(direct.gameId(), "1234567") << "with the first controller's ids";

  RunUntilFilled();
  // Here the key may be written before the request, since DirectRewardedVideo leaves the placement
  // keys alone.
  Write(keys::reward, 1);
  first.DirectRewardedVideo();
  RunVideo();
  EXPECT_THAT(direct.shown(), ElementsAre("rewardedVideo"));
  EXPECT_EQ(Read(keys::Cash), kCashValue);
}

// A button bound to the copy that went does nothing, and says why.
TEST_F(AdsFixture, AButtonBoundToTheRemovedCopySaysItWasSkipped) {
  // Load runs the copy's first frame as well, so MenuAds has already lost its controller when the
  // button is tapped.
  Start();
  Load("MainMenu");
  // Start-up and the copy's warning have written lines of their own. Clearing them lets the check
  // below demand exactly one line from the tap.
  host.log().Clear();
  host.Tap(*host.world().FindByPath("HideBanner"));
  EXPECT_THAT(host.log().Lines(),
              ElementsAre("Scene event 'onClick': call AdsController.Call_HideBanner_All skipped, "
                          "target 'MenuAds' has no such component"));
}

// Follows the subscriptions through disabling, enabling and destruction. A handler left behind
// would refer to a controller that no longer exists.
TEST_F(AdsFixture, EveryMediationEventHasOneHandlerWhileEnabledAndNoneOnceGone) {
  AdsController& ads = Start();
  EXPECT_THAT(SubscriberCounts(mediation), Each(1u));
  // Deactivating the object must remove every handler at once; no frame runs between this call and
  // the count.
  ads.gameObject().SetActive(false);
  EXPECT_THAT(SubscriberCounts(mediation), Each(0u));
  ads.gameObject().SetActive(true);
  EXPECT_THAT(SubscriberCounts(mediation), Each(1u)) << "enabling again does not subscribe twice";

  // A direct video still playing when the controller goes must not reach it.
  RunUntilFilled();
  // Starts the video first, so that its end falls after the controller has been destroyed.
  ads.DirectRewardedVideo();
  host.world().Destroy(ads.gameObject());
  host.Frame(kFrame);
  EXPECT_THAT(SubscriberCounts(mediation), Each(0u));
  EXPECT_EQ(AdsController::Instance(host), nullptr);
  // Runs past the end of the video with no controller left. The SDK must still be able to finish
  // it without calling back into the destroyed object.
  RunVideo();
  EXPECT_THAT(direct.shown(), ElementsAre("rewardedVideo"));
}

// --- Consent ---------------------------------------------------------------

struct ConsentCase {
  // Becomes part of the generated test name, so it may hold only letters, digits and underscores
  // and must be unique within the suite.
  const char* name;
  // Value of the scene field AcceptGDPRPVCOnStartup.
  bool onStartup;
  // The AdsAccept value stored before the scene loads; 0 means that no consent has been recorded.
  int acceptedBefore;
  // Whether start-up should hand consent to the direct SDK and record it.
  bool consentPassedOn;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case name on a
  // failure instead of the raw bytes.
  friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

class AdsConsent : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

// Consent is passed on at start-up when the field is true and the stored value is 0. In the other
// cases neither the SDK nor the store may change.
TEST_P(AdsConsent, StartUpGivesConsentOnlyWhenAskedAndNotYetRecorded) {
  const ConsentCase& c = GetParam();
  Write(keys::AdsAccept, c.acceptedBefore);
  // The extra text is pasted inside the component's YAML braces after Reward_CashValue, hence the
  // leading comma.
  Start("app-key", std::string(", AcceptGDPRPVCOnStartup: ") + (c.onStartup ? "true" : "false"));
  if (c.consentPassedOn) {
    EXPECT_EQ(direct.MetaDataValue("privacy", "consent"), "true");
    EXPECT_EQ(Read(keys::AdsAccept), 1);
  } else {
    EXPECT_THAT(direct.metaData(), IsEmpty());
    // The stored value must survive as it was: with 5 recorded, it stays 5 and is not rewritten as
    // 1.
    EXPECT_EQ(Read(keys::AdsAccept), c.acceptedBefore);
  }
}

// AskedAndAboveOne pins down that any value from 1 up counts as recorded, not just 1 itself: 5
// gives no new consent.
INSTANTIATE_TEST_SUITE_P(Cases, AdsConsent,
                         ::testing::Values(ConsentCase{"NotAsked", false, 0, false},
                                           ConsentCase{"AskedAndNew", true, 0, true},
                                           ConsentCase{"AskedAndGiven", true, 1, false},
                                           ConsentCase{"AskedAndAboveOne", true, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls AcceptGDPR directly, without the start-up field, and checks the order in which the two
// categories reach the SDK.
TEST_F(AdsFixture, AcceptGdprPassesGdprThenPrivacyConsentAndRecordsIt) {
  AdsController& ads = Start();
  ads.AcceptGDPR();
  // Guards the indexing below, and shows that Start added no metadata of its own.
  ASSERT_THAT(direct.metaData(), SizeIs(2));
  EXPECT_EQ(direct.metaData()[0].category, "gdpr");
  EXPECT_EQ(direct.metaData()[0].Get("consent"), "true");
  EXPECT_EQ(direct.metaData()[1].category, "privacy");
  EXPECT_EQ(direct.metaData()[1].Get("consent"), "true");
  EXPECT_EQ(Read(keys::AdsAccept), 1);
  EXPECT_TRUE(ads.IsAdsAccepted());
}

// --- Ad-free mode and interstitials ----------------------------------------

TEST_F(AdsFixture, AdFreeModeShowsNoVideoOrInterstitialButStillTheBanner) {
  // Written before Start, so the direct SDK is not started at all, while mediation still starts
  // and fills.
  Write(keys::removeads, 1);
  AdsController& ads = Start();
  RunUntilFilled();
  EXPECT_FALSE(direct.IsInitialized());
  // Both mediation ads must be ready first; otherwise the zero counts below could come from a lack
  // of content and not from ad-free mode.
  ASSERT_TRUE(mediation.IsRewardedVideoAvailable());
  ASSERT_TRUE(mediation.IsInterstitialReady());
  // All three keys are set so the test can see that Call_Rewarded_Menu clears them even when it
  // shows no video.
  Write(keys::reward, 1);
  Write(keys::reward2x, 1);
  Write(keys::revive, 1);

  ads.Call_Rewarded_Menu();
  ads.Call_Direct_Mediation_Interstitial();
  ads.Call_Mediation_Direct_Interstitial();
  ads.Call_Banner_Mediation_Direct();
  // Gives any advert that was wrongly started the time to open and finish before the counts are
  // read.
  RunVideo();

  EXPECT_EQ(Read(keys::reward), 0);
  EXPECT_EQ(Read(keys::reward2x), 0);
  EXPECT_EQ(Read(keys::revive), 0);
  EXPECT_EQ(mediation.rewardedVideosShown(), 0);
  EXPECT_EQ(mediation.interstitialsShown(), 0);
  // Checked again after the calls because, outside ad-free mode, a request may start the direct
  // SDK late.
  EXPECT_FALSE(direct.IsInitialized());
  EXPECT_TRUE(mediation.bannerShown());
}

// The SDK expected to show the interstitial, or None if neither may.
enum class Shown { None, Direct, Mediation };

// One mix of calling order, available content and ad-free mode, with the SDK that should win.
struct InterstitialCase {
  const char* name;
  bool mediationFirst;  // which of the two operations
  // When false, the "video" placement is left out of the direct SDK's list.
  bool directHasVideo;
  bool mediationReady;
  bool adFree;  // switched on after both SDKs filled
  Shown shown;
  friend void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }
};

class AdsInterstitial : public AdsFixture,
                        public ::testing::WithParamInterface<InterstitialCase> {};

// The preferred SDK is used if it has an ad, the other one if not, and neither in ad-free mode.
TEST_P(AdsInterstitial, AsksItsFirstSdkThenTheOther) {
  const InterstitialCase& c = GetParam();
  AdSettings settings;
  settings.delays = TestDelays();
  // Keeps only the rewarded placement, so IsReady("video") stays false however long the test
  // waits.
  if (!c.directHasVideo) settings.directPlacements = {"rewardedVideo"};
  if (!c.mediationReady) settings.delays.load = 100.0f;  // the load never answers in time
  // Settings go in before Start, because start-up already requests the first interstitial and its
  // load must use these delays.
  network.SetSettings(settings);
  AdsController& ads = Start();
  RunUntilFilled();
  // These two checks confirm that the setup really produced the availability the case describes.
  ASSERT_EQ(mediation.IsInterstitialReady(), c.mediationReady);
  ASSERT_EQ(direct.IsReady("video"), c.directHasVideo);
  // Switched on after filling, so both SDKs are started and have ads. Only the check made at the
  // time of the call can then stop them.
  if (c.adFree) Write(keys::removeads, 1);

  if (c.mediationFirst) {
    ads.Call_Mediation_Direct_Interstitial();
  } else {
    ads.Call_Direct_Mediation_Interstitial();
  }
  // No frames run after the call, so the SDKs must count an advert as shown as soon as it is
  // requested.
  EXPECT_EQ(direct.shown().size(), c.shown == Shown::Direct ? 1u : 0u);
  // Each also holds for an empty list, so this line fits the cases where the direct SDK shows
  // nothing.
  EXPECT_THAT(direct.shown(), Each("video"));
  EXPECT_EQ(mediation.interstitialsShown(), c.shown == Shown::Mediation ? 1 : 0);
}

// The flags read: mediation first, direct has a video, mediation ready, ad-free.
// DirectFirstOnlyMediation is false, false, true, false: the direct SDK is asked, has no video,
// and mediation shows instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsInterstitial,
    ::testing::Values(
        InterstitialCase{"DirectFirstBothReady", false, true, true, false, Shown::Direct},
        InterstitialCase{"MediationFirstBothReady", true, true, true, false, Shown::Mediation},
        InterstitialCase{"DirectFirstOnlyMediation", false, false, true, false, Shown::Mediation},
        InterstitialCase{"MediationFirstOnlyDirect", true, true, false, false, Shown::Direct},
        InterstitialCase{"DirectFirstNeither", false, false, false, false, Shown::None},
        InterstitialCase{"MediationFirstNeither", true, false, false, false, Shown::None},
        InterstitialCase{"DirectFirstAdFree", false, true, true, true, Shown::None},
        InterstitialCase{"MediationFirstAdFree", true, true, true, true, Shown::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The controller has to keep one interstitial on the way: it asks again when a load fails and when
// a shown one closes.
TEST_F(AdsFixture, TheInterstitialIsLoadedAgainAfterAFailedLoadAndAfterAClose) {
  network.SetFill(false);
  AdsController& ads = Start();
  // Leaves time for about three load delays, so several failures can follow one another.
  RunRealSeconds(3 * TestDelays().load + kFrame);
  int failures = 0;
  for (const std::string& line : host.log().Lines()) {
    failures += line ==
                "kestrel-script: I got InterstitialAdLoadFailedEvent, code: 509, description : "
                "No ads to show";
  }
  // The first failure answers the start-up request, so a second one proves a retry. A lower bound
  // is used because the exact number depends on how the delays fall on frames.
  EXPECT_GE(failures, 2) << "every failure asks again";

  network.SetFill(true);
  RunUntilFilled();
  ASSERT_TRUE(mediation.IsInterstitialReady());
  ads.Call_Mediation_Direct_Interstitial();
  // Covers the opening delay and the whole interstitial, plus a frame so that the close event has
  // been raised.
  RunRealSeconds(TestDelays().open + TestDelays().interstitial + kFrame);
  EXPECT_TRUE(host.log().Contains("kestrel-script: I got InterstitialAdClosedEvent"));
  // A full load delay is needed again, since the new load begins no earlier than the close.
  RunUntilFilled();
  EXPECT_TRUE(mediation.IsInterstitialReady()) << "the next one is loaded after the close";
}

// --- Banner ----------------------------------------------------------------

TEST_F(AdsFixture, TheBannerFallsBackToTheDirectSdkAfterAMediationFailure) {
  // The controller remembers in isMediation_BannerLoaded whether mediation last delivered a
  // banner. The test walks that flag through success, failure and recovery and checks which SDK
  // each request goes to.
  AdsController& ads = Start();
  RunUntilFilled();
  const double banner = TestDelays().banner + kFrame;

  ads.Call_Banner_Mediation_Direct();
  RunRealSeconds(banner);
  EXPECT_TRUE(mediation.bannerShown());
  EXPECT_EQ(mediation.bannerPosition(), BannerPosition::Top);
  EXPECT_EQ(mediation.bannerSize(), BannerSize::Banner);
  EXPECT_FALSE(direct.bannerShown());

  // This request still goes to mediation and fails. The failure clears the flag, and the fallback
  // takes effect with the next request.
  network.SetBannerFill(false);
  ads.Call_Banner_Mediation_Direct();
  RunRealSeconds(banner);
  EXPECT_FALSE(ads.isMediation_BannerLoaded);
  EXPECT_TRUE(host.log().Contains(
      "kestrel-script: I got BannerAdLoadFailedEvent, code: 509, description : No ads to show"));

  // Mediation could fill again from here on. The next banner still comes from the direct SDK,
  // because the flag and not the current fill decides.
  network.SetBannerFill(true);
  ads.Call_Banner_Mediation_Direct();
  RunRealSeconds(banner);
  EXPECT_TRUE(direct.bannerShown());
  EXPECT_EQ(direct.bannerPlacement(), "bannerAds");
  EXPECT_EQ(direct.bannerPosition(), DirectBannerPosition::TopCenter);
  EXPECT_FALSE(mediation.bannerShown());

  // One call has to hide the banner whichever SDK is showing it; here that is the direct one.
  ads.Call_HideBanner_Mediation_Direct();
  EXPECT_FALSE(direct.bannerShown());
  EXPECT_FALSE(mediation.bannerShown());

  // A mediation banner that loads after all switches the source back.
  mediation.BannerAdLoadedEvent.Raise();
  // The event raised above set the flag again, so this request goes back to mediation and the
  // direct banner stays hidden.
  ads.Call_Banner_Mediation_Direct();
  RunRealSeconds(banner);
  EXPECT_TRUE(mediation.bannerShown());
  EXPECT_FALSE(direct.bannerShown());

  CallOp(ads, "Call_HideBanner_All");
  EXPECT_FALSE(mediation.bannerShown());
}

// --- Starting the direct SDK late ------------------------------------------

// Ad-free when the controller was created, so the direct SDK was not started;
// ad-free no longer when a video or interstitial is asked for: the request
// starts it, with the scene's ids, and the controller hears its videos.
class AdsLateDirect : public AdsFixture, public ::testing::WithParamInterface<const char*> {};

// Each operation is tried as the first request after ad-free mode ends. The SDK must be running as
// soon as the call returns, before any frame.
TEST_P(AdsLateDirect, ARequestStartsTheDirectSdkWhenItIsNotYetStarted) {
  Write(keys::removeads, 1);
  // An empty mediation id keeps mediation out, so the payout at the end can only come through the
  // direct SDK.
  AdsController& ads = Start("");
  ASSERT_FALSE(direct.IsInitialized());
  Write(keys::removeads, 0);
  CallOp(ads, GetParam());
  EXPECT_TRUE(direct.IsInitialized());
  EXPECT_EQ(direct.gameId(), "1234567");
  EXPECT_TRUE(direct.testMode());

  // The first request found nothing loaded yet. After the fill a second request plays the video.
  RunUntilFilled();
  ads.Call_Rewarded_Menu();
  Write(keys::reward, 1);
  RunVideo();
  // Cash arrives only if the late start also attached the controller to the SDK's video results.
  EXPECT_EQ(Read(keys::Cash), kCashValue);
}

// The operation names double as test names, which works because they contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, AdsLateDirect,
                         ::testing::Values("Call_Rewarded_Menu", "DirectRewardedVideo",
                                           "DirectInterstitial", "DirectInterstitial_Video"),
                         [](const auto& info) { return std::string(info.param); });

// --- Direct-only variants --------------------------------------------------

struct DirectOnlyCase {
  const char* name;
  // Registered operation name, passed to CallOp.
  const char* op;
  bool adFree;  // switched on after the SDK filled
  // When false, the host reports the network as not reachable before the call.
  bool online;
  // Placements the direct SDK should have shown, in order; empty when the call must show nothing.
  std::vector<std::string> shown;
  friend void PrintTo(const DirectOnlyCase& c, std::ostream* os) { *os << c.name; }
};

class AdsDirectOnly : public AdsFixture, public ::testing::WithParamInterface<DirectOnlyCase> {};

// The rewarded video ignores ad-free mode, the two interstitials respect it, and all three need a
// connection.
TEST_P(AdsDirectOnly, ShowsItsPlacementOnlineAndRespectsAdFreeWhereItShould) {
  const DirectOnlyCase& c = GetParam();
  AdSettings settings;
  settings.delays = TestDelays();
  // The default differs from "video", so the list of shown placements reveals whether an operation
  // used the default or a named one.
  settings.directDefaultPlacement = "interstitial";
  settings.directPlacements = {"video", "rewardedVideo", "interstitial"};
  network.SetSettings(settings);
  AdsController& ads = Start();
  RunUntilFilled();
  if (c.adFree) Write(keys::removeads, 1);
  if (!c.online) {
    // Goes offline after filling, so the ads are ready and only the connection check can hold them
    // back.
    host.Service<Application>().SetInternetReachability(NetworkReachability::NotReachable);
  }
  Write(keys::reward, 1);

  CallOp(ads, c.op);
  EXPECT_EQ(direct.shown(), c.shown);
  // No frame runs after the call, so no payout can have used up the key; a 0 here would mean that
  // the operation itself had reset it.
  EXPECT_EQ(Read(keys::reward), 1) << "no variant resets the placement keys";
}

// The two flags are ad-free and online. RewardedVideoAdFree (true, true) still shows
// "rewardedVideo", while InterstitialAdFree with the same flags shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsDirectOnly,
    ::testing::Values(
        DirectOnlyCase{
            "RewardedVideoOnline", "DirectRewardedVideo", false, true, {"rewardedVideo"}},
        DirectOnlyCase{"RewardedVideoAdFree", "DirectRewardedVideo", true, true, {"rewardedVideo"}},
        DirectOnlyCase{"RewardedVideoOffline", "DirectRewardedVideo", false, false, {}},
        DirectOnlyCase{"InterstitialOnline", "DirectInterstitial", false, true, {"interstitial"}},
        DirectOnlyCase{"InterstitialAdFree", "DirectInterstitial", true, true, {}},
        DirectOnlyCase{"InterstitialOffline", "DirectInterstitial", false, false, {}},
        // Checks the "video" placement, shows the default one.
        DirectOnlyCase{
            "InterstitialVideoOnline", "DirectInterstitial_Video", false, true, {"interstitial"}},
        DirectOnlyCase{"InterstitialVideoAdFree", "DirectInterstitial_Video", true, true, {}},
        DirectOnlyCase{"InterstitialVideoOffline", "DirectInterstitial_Video", false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Mediation event log lines ----------------------------------------------

struct LogCase {
  // Raises one event on the local SDK with sample arguments.
  std::function<void(MediationAds&)> raise;
  // The complete expected log line, also used as the trace text that names the case on a failure.
  std::string line;
};

// Every handler of the 34 mediation events writes its one line, worded
// exactly as the game's text gives it (doubled spaces and odd commas included).
TEST_F(AdsFixture, MediationEventsWriteTheirLogLines) {
  Start();
  // The handlers log the second and third values, "Virtual Item" as the name and 1 as the amount;
  // the placement name in front does not appear in any line.
  const AdPlacement placement{"DefaultRewardedVideo", "Virtual Item", 1};
  const AdError noFill{509, "No ads to show"};
  const AdError failed{-520, "Video failed to play"};
  // Some lambdas capture the three samples above by reference, so those must be declared before
  // this list and outlive it.
  const std::vector<LogCase> cases = {
      {[](MediationAds& a) { a.RewardedVideoAvailabilityChangedEvent.Raise(true); },
       "kestrel-script: I got RewardedVideoAvailabilityChangedEvent, value = True"},
      {[](MediationAds& a) { a.RewardedVideoAvailabilityChangedEvent.Raise(false); },
       "kestrel-script: I got RewardedVideoAvailabilityChangedEvent, value = False"},
      {[](MediationAds& a) { a.RewardedVideoAdOpenedEvent.Raise(); },
       "kestrel-script: I got RewardedVideoAdOpenedEvent"},
      {[&](MediationAds& a) { a.RewardedVideoAdRewardedEvent.Raise(placement); },
       "kestrel-script: I got RewardedVideoAdRewardedEvent, amount = 1 name = Virtual Item"},
      {[](MediationAds& a) { a.RewardedVideoAdClosedEvent.Raise(); },
       "kestrel-script: I got RewardedVideoAdClosedEvent"},
      {[](MediationAds& a) { a.RewardedVideoAdStartedEvent.Raise(); },
       "kestrel-script: I got RewardedVideoAdStartedEvent"},
      {[](MediationAds& a) { a.RewardedVideoAdEndedEvent.Raise(); },
       "kestrel-script: I got RewardedVideoAdEndedEvent"},
      {[&](MediationAds& a) { a.RewardedVideoAdShowFailedEvent.Raise(failed); },
       "kestrel-script: I got RewardedVideoAdShowFailedEvent, code :  -520, description : Video "
       "failed to play"},
      {[&](MediationAds& a) { a.RewardedVideoAdClickedEvent.Raise(placement); },
       "kestrel-script: I got RewardedVideoAdClickedEvent, name = Virtual Item"},
      {[](MediationAds& a) { a.RewardedVideoAdLoadedDemandOnlyEvent.Raise("inst-7"); },
       "kestrel-script: I got RewardedVideoAdLoadedDemandOnlyEvent for instance: inst-7"},
      {[&](MediationAds& a) { a.RewardedVideoAdLoadFailedDemandOnlyEvent.Raise("inst-7", noFill); },
       "kestrel-script: I got RewardedVideoAdLoadFailedDemandOnlyEvent for instance: inst-7, code "
       ":  509, description : No ads to show"},
      {[](MediationAds& a) { a.RewardedVideoAdOpenedDemandOnlyEvent.Raise("inst-7"); },
       "kestrel-script: I got RewardedVideoAdOpenedDemandOnlyEvent for instance: inst-7"},
      {[](MediationAds& a) { a.RewardedVideoAdRewardedDemandOnlyEvent.Raise("inst-7"); },
       "kestrel-script: I got RewardedVideoAdRewardedDemandOnlyEvent for instance: inst-7"},
      {[](MediationAds& a) { a.RewardedVideoAdClosedDemandOnlyEvent.Raise("inst-7"); },
       "kestrel-script: I got RewardedVideoAdClosedDemandOnlyEvent for instance: inst-7"},
      {[&](MediationAds& a) { a.RewardedVideoAdShowFailedDemandOnlyEvent.Raise("inst-7", failed); },
       "kestrel-script: I got RewardedVideoAdShowFailedDemandOnlyEvent for instance: inst-7, code "
       ":  -520, description : Video failed to play"},
      {[](MediationAds& a) { a.RewardedVideoAdClickedDemandOnlyEvent.Raise("inst-7"); },
       "kestrel-script: I got RewardedVideoAdClickedDemandOnlyEvent for instance: inst-7"},
      {[](MediationAds& a) { a.InterstitialAdReadyEvent.Raise(); },
       "kestrel-script: I got InterstitialAdReadyEvent"},
      {[&](MediationAds& a) { a.InterstitialAdLoadFailedEvent.Raise(noFill); },
       "kestrel-script: I got InterstitialAdLoadFailedEvent, code: 509, description : No ads to "
       "show"},
      {[](MediationAds& a) { a.InterstitialAdShowSucceededEvent.Raise(); },
       "kestrel-script: I got InterstitialAdShowSucceededEvent"},
      {[&](MediationAds& a) { a.InterstitialAdShowFailedEvent.Raise(failed); },
       "kestrel-script: I got InterstitialAdShowFailedEvent, code :  -520, description : Video "
       "failed to play"},
      {[](MediationAds& a) { a.InterstitialAdClickedEvent.Raise(); },
       "kestrel-script: I got InterstitialAdClickedEvent"},
      {[](MediationAds& a) { a.InterstitialAdOpenedEvent.Raise(); },
       "kestrel-script: I got InterstitialAdOpenedEvent"},
      {[](MediationAds& a) { a.InterstitialAdClosedEvent.Raise(); },
       "kestrel-script: I got InterstitialAdClosedEvent"},
      {[](MediationAds& a) { a.InterstitialAdReadyDemandOnlyEvent.Raise("inst-2"); },
       "kestrel-script: I got InterstitialAdReadyDemandOnlyEvent for instance: inst-2"},
      {[&](MediationAds& a) { a.InterstitialAdLoadFailedDemandOnlyEvent.Raise("inst-2", noFill); },
       "kestrel-script: I got InterstitialAdLoadFailedDemandOnlyEvent for instance: inst-2, error "
       "code: 509,error description : No ads to show"},
      {[&](MediationAds& a) { a.InterstitialAdShowFailedDemandOnlyEvent.Raise("inst-2", failed); },
       "kestrel-script: I got InterstitialAdShowFailedDemandOnlyEvent for instance: inst-2, error "
       "code :  -520,error description : Video failed to play"},
      {[](MediationAds& a) { a.InterstitialAdClickedDemandOnlyEvent.Raise("inst-2"); },
       "kestrel-script: I got InterstitialAdClickedDemandOnlyEvent for instance: inst-2"},
      {[](MediationAds& a) { a.InterstitialAdOpenedDemandOnlyEvent.Raise("inst-2"); },
       "kestrel-script: I got InterstitialAdOpenedDemandOnlyEvent for instance: inst-2"},
      {[](MediationAds& a) { a.InterstitialAdClosedDemandOnlyEvent.Raise("inst-2"); },
       "kestrel-script: I got InterstitialAdClosedDemandOnlyEvent for instance: inst-2"},
      {[](MediationAds& a) { a.BannerAdLoadedEvent.Raise(); },
       "kestrel-script: I got BannerAdLoadedEvent"},
      {[&](MediationAds& a) { a.BannerAdLoadFailedEvent.Raise(noFill); },
       "kestrel-script: I got BannerAdLoadFailedEvent, code: 509, description : No ads to show"},
      {[](MediationAds& a) { a.BannerAdClickedEvent.Raise(); },
       "kestrel-script: I got BannerAdClickedEvent"},
      {[](MediationAds& a) { a.BannerAdScreenPresentedEvent.Raise(); },
       "kestrel-script: I got BannerAdScreenPresentedEvent"},
      {[](MediationAds& a) { a.BannerAdScreenDismissedEvent.Raise(); },
       "kestrel-script: I got BannerAdScreenDismissedEvent"},
      {[](MediationAds& a) { a.BannerAdLeftApplicationEvent.Raise(); },
       "kestrel-script: I got BannerAdLeftApplicationEvent"},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each case, so the exact match also catches a handler that writes a second line,
    // including those that do more than log, such as the failed interstitial load that asks again.
    host.log().Clear();
    c.raise(mediation);
    EXPECT_THAT(host.log().Lines(), ElementsAre(c.line));
  }
}

}  // namespace
}  // namespace ds::testing
