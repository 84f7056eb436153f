#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "core/game_play_statics.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"
#include "services/ads_controller.h"
#include "tests/services/ads_fixture.h"

namespace ds::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the double-reward button, found by its type name.
class ReviveStandIn : public Component {
 public:
  // Must stay "Revive", whatever the C++ class is called: with another name the controller's
  // lookup would miss it and calls would stay 0.
  static constexpr std::string_view kTypeName = "Revive";
  static void Describe(TypeBuilder<ReviveStandIn>& t) {
    // The operation name has to match the one the controller asks for.
    t.Op("Rewarded2x", &ReviveStandIn::Rewarded2x);
  }
  void Rewarded2x() { ++calls; }
  int calls = 0;
};

// Stands in for the mission controller, reached through GamePlay's instance.
class MissionStandIn : public Component {
 public:
  static constexpr std::string_view kTypeName = "MissionStandIn";
  static void Describe(TypeBuilder<MissionStandIn>& t) {
    t.Field("player", &MissionStandIn::player).Op("Revive", &MissionStandIn::Revive);
  }
  // Counts the call before touching the player, so a call that ends in a fault is still seen by
  // the tests.
  void Revive() {
    ++calls;
    if (needsPlayer) player->SetActive(true);
  }
  int calls = 0;
  // When true, Revive uses the player reference. The tests leave that empty, which produces the
  // missing-reference fault.
  bool needsPlayer = false;
  ObjectRef player;
};

// Adds a known balance, a known mission reward and the two payout targets to the fixture.
class AdsRewarded : public AdsFixture {
 protected:
  // Not zero, so a payout that overwrites the balance instead of adding to it shows up in Paid.
  static constexpr int kStartCash = 100;
  // Differs from kCashValue (250), so the amount alone tells which placement was paid.
  static constexpr int kMissionReward = 700;

  AdsController& StartMission(const std::string& mediationId = "app-key") {
    Write(keys::Cash, kStartCash);
    GameManager::Statics(host).reward = kMissionReward;
    AdsController& ads = Start(mediationId);
    reviveButton = &host.world().CreateObject("Revive").AddComponent<ReviveStandIn>();
    mission = &host.world().CreateObject("GamePlay").AddComponent<MissionStandIn>();
    GamePlayStatics::Of(host).instance = mission;
    RunUntilFilled();
    return ads;
  }

  int Paid() { return Read(keys::Cash) - kStartCash; }

  // Both pointers are null until StartMission runs, and the world owns the components.
  ReviveStandIn* reviveButton = nullptr;
  MissionStandIn* mission = nullptr;
};

TEST_F(AdsRewarded, CallRewardedMenuClearsTheThreeKeysAndPrefersTheMediationVideo) {
  AdsController& ads = StartMission();
  // The direct SDK is ready too, so using mediation below is a preference and not a lack of
  // choice.
  ASSERT_TRUE(direct.IsReady("rewardedVideo"));
  Write(keys::reward, 1);
  Write(keys::reward2x, 1);
  Write(keys::revive, 1);
  ads.Call_Rewarded_Menu();
  EXPECT_EQ(Read(keys::reward), 0);
  EXPECT_EQ(Read(keys::reward2x), 0);
  EXPECT_EQ(Read(keys::revive), 0);
  RunVideo();
  EXPECT_EQ(mediation.rewardedVideosShown(), 1);
  EXPECT_THAT(direct.shown(), IsEmpty());
  EXPECT_EQ(Paid(), 0) << "the keys were cleared before the video ended";
}

TEST_F(AdsRewarded, WithNoVideoAnywhereNothingIsShownAndTheCallersKeyWaits) {
  // Set before start-up, so neither SDK ever receives a video.
  network.SetFill(false);
  AdsController& ads = StartMission();
  ads.Call_Rewarded_Menu();
  Write(keys::reward, 1);
  RunVideo();
  EXPECT_EQ(mediation.rewardedVideosShown(), 0);
  EXPECT_THAT(direct.shown(), IsEmpty());
  EXPECT_EQ(Read(keys::reward), 1);
  EXPECT_EQ(Paid(), 0);
}

struct PayoutCase {
  const char* name;
  bool reward2x, revive, reward;  // keys set after Call_Rewarded_Menu
  // Cash expected on top of kStartCash.
  int paid;
  int rewarded2xCalls, reviveCalls;
  // Keys that should still be set after the payout.
  bool reward2xLeft, reviveLeft, rewardLeft;
  friend void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }
};

class AdsPayout : public AdsRewarded, public ::testing::WithParamInterface<PayoutCase> {};

// The order of precedence is reward2x, revive, reward. One video settles the first key that is set
// and leaves the others for later.
TEST_P(AdsPayout, ACompletedVideoPaysTheFirstPendingPlacementOnly) {
  const PayoutCase& c = GetParam();
  AdsController& ads = StartMission();
  ads.Call_Rewarded_Menu();
  Write(keys::reward2x, c.reward2x);
  Write(keys::revive, c.revive);
  Write(keys::reward, c.reward);
  RunVideo();
  ASSERT_EQ(mediation.rewardedVideosShown(), 1);
  ASSERT_TRUE(host.log().Contains("kestrel-script: I got RewardedVideoAdRewardedEvent"));

  EXPECT_EQ(Paid(), c.paid);
  EXPECT_EQ(reviveButton->calls, c.rewarded2xCalls);
  EXPECT_EQ(mission->calls, c.reviveCalls);
  // The expected bool converts to 0 or 1, the same values that were written above.
  EXPECT_EQ(Read(keys::reward2x), c.reward2xLeft);
  EXPECT_EQ(Read(keys::revive), c.reviveLeft);
  EXPECT_EQ(Read(keys::reward), c.rewardLeft);

  // The next completed video finds the paid key cleared.
  if (!c.reward2xLeft && !c.reviveLeft && !c.rewardLeft) {
    RunUntilFilled();
    // Shows the video straight from the SDK, because Call_Rewarded_Menu would clear the keys and
    // hide a payout that had failed to do so.
    mediation.ShowRewardedVideo();
    RunVideo();
    ASSERT_EQ(mediation.rewardedVideosShown(), 2);
    EXPECT_EQ(Paid(), c.paid);
    EXPECT_EQ(reviveButton->calls, c.rewarded2xCalls);
    EXPECT_EQ(mission->calls, c.reviveCalls);
  }
}

// In AllThree one video pays 700 and calls Rewarded2x once; revive and reward both stay at 1, with
// no Revive call and no 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsPayout,
    ::testing::Values(
        PayoutCase{"DoubleReward", true, false, false, 700, 1, 0, false, false, false},
        PayoutCase{"Revive", false, true, false, 0, 0, 1, false, false, false},
        PayoutCase{"Cash", false, false, true, kCashValue, 0, 0, false, false, false},
        PayoutCase{"DoubleRewardBeforeCash", true, false, true, 700, 1, 0, false, false, true},
        PayoutCase{"ReviveBeforeCash", false, true, true, 0, 0, 1, false, false, true},
        PayoutCase{"DoubleRewardBeforeRevive", true, true, false, 700, 1, 0, false, true, false},
        PayoutCase{"AllThree", true, true, true, 700, 1, 0, false, true, true},
        PayoutCase{"NoneSet", false, false, false, 0, 0, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The SDK that plays the video in an outcome case.
enum class Source { Mediation, Direct };

struct OutcomeCase {
  const char* name;
  Source source;
  VideoOutcome outcome;
  bool paid;
  friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class AdsOutcome : public AdsRewarded, public ::testing::WithParamInterface<OutcomeCase> {};

// Runs each outcome through both SDKs; skipped and failed videos leave the balance and the key
// untouched.
TEST_P(AdsOutcome, OnlyAFinishedVideoPays) {
  const OutcomeCase& c = GetParam();
  network.SetVideoOutcome(c.outcome);
  // Without a mediation key that SDK never starts, so the direct SDK plays.
  AdsController& ads = StartMission(c.source == Source::Mediation ? "app-key" : "");
  ads.Call_Rewarded_Menu();
  Write(keys::reward, 1);
  RunVideo();
  if (c.source == Source::Direct) {
    EXPECT_THAT(direct.shown(), ElementsAre("rewardedVideo"));
  } else {
    EXPECT_EQ(mediation.rewardedVideosShown(), 1);
  }
  EXPECT_EQ(Paid(), c.paid ? kCashValue : 0);
  EXPECT_EQ(Read(keys::reward), c.paid ? 0 : 1) << "an unpaid key waits for the next reset";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsOutcome,
    ::testing::Values(
        OutcomeCase{"MediationCompleted", Source::Mediation, VideoOutcome::Completed, true},
        OutcomeCase{"MediationSkipped", Source::Mediation, VideoOutcome::Skipped, false},
        OutcomeCase{"MediationFailed", Source::Mediation, VideoOutcome::Failed, false},
        OutcomeCase{"DirectCompleted", Source::Direct, VideoOutcome::Completed, true},
        OutcomeCase{"DirectSkipped", Source::Direct, VideoOutcome::Skipped, false},
        OutcomeCase{"DirectFailed", Source::Direct, VideoOutcome::Failed, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsRewarded, AFinishedDirectInterstitialPaysNothing) {
  AdsController& ads = StartMission();
  // Set beforehand, so a payout would be possible if the controller mistook the end of the "video"
  // placement for a rewarded one.
  Write(keys::reward, 1);
  ads.Call_Direct_Mediation_Interstitial();
  RunVideo();
  ASSERT_THAT(direct.shown(), ElementsAre("video"));
  EXPECT_EQ(Paid(), 0);
  EXPECT_EQ(Read(keys::reward), 1);
}

TEST_F(AdsRewarded, ReviveWithoutAUsableMissionControllerStillUsesUpTheKey) {
  AdsController& ads = StartMission();
  // Empties the instance, so the payout finds no mission controller to call.
  GamePlayStatics::Of(host).instance = {};
  ads.Call_Rewarded_Menu();
  Write(keys::revive, 1);
  RunVideo();
  EXPECT_EQ(mission->calls, 0);
  EXPECT_EQ(Read(keys::revive), 0);

  // A fault inside the mission's Revive ends that call only.
  mission->needsPlayer = true;
  GamePlayStatics::Of(host).instance = mission;
  RunUntilFilled();
  ads.Call_Rewarded_Menu();
  Write(keys::revive, 1);
  RunVideo();
  // The 1 comes from the second video alone, counted before the fault.
  EXPECT_EQ(mission->calls, 1);
  EXPECT_TRUE(host.log().Contains("Missing reference in 'GamePlay' MissionStandIn Revive"));
  // The key is cleared despite the fault, so the next video does not repeat the failed revive.
  EXPECT_EQ(Read(keys::revive), 0);
}

TEST_F(AdsRewarded, TheDoubleRewardPaysEvenWithNoReviveButtonInTheScene) {
  AdsController& ads = StartMission();
  host.world().Destroy(reviveButton->gameObject());
  // The button is gone after this frame, so reviveButton must not be used from here on.
  host.Frame(kFrame);
  ads.Call_Rewarded_Menu();
  Write(keys::reward2x, 1);
  RunVideo();
  // The 700 comes from GameManager's reward and does not depend on the button being found.
  EXPECT_EQ(Paid(), kMissionReward);
  EXPECT_EQ(Read(keys::reward2x), 0);
}

}  // namespace
}  // namespace ds::testing
