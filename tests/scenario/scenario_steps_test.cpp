/*
 * Tests the steps that act on or look at a running game: objects and their lifecycle, transforms,
 * audio, named values, ads, scene loads and input. SetUp registers the component types and a few
 * `Test.` values, then writes a Room scene that loads and a Broken one that does not. Each test
 * runs one scenario and compares the outcome and, where it should fail, the exact messages.
 * LifecycleRecorder and Gauge write to the debug log, which is how the scenarios see the order in
 * which things happened. The table at the end holds steps that must be refused before the run
 * begins.
 */
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/named_values.h"
#include "platform/fps/input_state.h"
#include "platform/platform_types.h"
#include "platform/scenario/scenario_runner.h"
#include "tests/scenario/gauge.h"
#include "tests/scenario/scenario_file_test.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Outcome = ScenarioRunner::Outcome;

// A process-wide value of the kind the game keeps in its statics: one per host.
struct TestStatics : HostService {
  explicit TestStatics(Host& /*host*/) {}
  // A scenario run starts from 3; the named value tests read this first and then write 7 over it.
  int level = 3;
};

// Lid is placed relative to Crate, so its world position is [1, 0, 0] + [0, 1, 0] = [1, 1, 0]. A
// LifecycleRecorder without a label logs under the name of its object ("Crate OnCreated"), one
// with a label under that label ("lid OnCreated"). Speaker loops from the start, so it goes on
// playing until audio is paused.
constexpr const char* kRoom = R"(
objects:
  - name: Crate
    position: [1, 0, 0]
    components:
      - LifecycleRecorder
      - Gauge: {label: crate}
    children:
      - name: Lid
        position: [0, 1, 0]
        rotation: [0, 90, 0]
        components:
          - LifecycleRecorder: {label: lid}
  - name: Speaker
    components:
      - AudioSource: {clip: hum, loop: true, playOnAwake: true}
)";

class ScenarioSteps : public ScenarioFileTest {
 protected:
  void SetUp() override {
    // Both registries are global and must be filled before Run, because steps are checked against
    // them before the scenario starts.
    RegisterPlatformTypes();
    TypeRegistry::Global().Add<Gauge>();
    // The function returns a reference, so one entry serves both `expect value` and `set value`.
    // It finds the object through the host it is given, which keeps the value separate for each
    // host.
    NamedValues::Global().Add<int>(
        "Test.level", [](Host& host) -> int& { return host.Service<TestStatics>().level; });
    // Read-only entries hand back an encoded value instead of a reference, so there is nothing to
    // write to, and `set value` on them is refused.
    NamedValues::Global().AddReadOnly("Test.frame", "int (read only)", [](Host& host) {
      return Codec<int>::Encode(static_cast<int>(host.clock().frameCount()));
    });
    NamedValues::Global().AddReadOnly("Test.moveY", "float (read only)", [](Host& host) {
      return Codec<float>::Encode(host.Service<InputState>().record.moveY);
    });
    NamedValues::Global().AddReadOnly("Test.pausePress", "bool (read only)", [](Host& host) {
      return Codec<bool>::Encode(host.Service<InputState>().record.pausePress);
    });
    // Broken has build index 1, which the step `expect load fails: 1` uses.
    folder.Write("content/build.yaml", "scenes: [Room, Broken]\n");
    folder.Write("content/scenes/Room.yaml", kRoom);
    // The component name is deliberately unknown, so this scene's load is refused.
    folder.Write("content/scenes/Broken.yaml",
                 "objects:\n  - name: Box\n    components:\n      - Gauje\n");
  }
};

// `expect log in order` allows other lines in between, so the OnEnabled lines written during the
// load need not be listed. Switching Crate off and on reaches the recorder on Lid too. Destroying
// waits for the end of the frame: Crate still exists after the step and still gets its
// OnFirstFrame, and then both recorders log OnDisabled and OnDestroyed.
TEST_F(ScenarioSteps, ShowHideEnableDisableAndDestroyAsTheGameDoes) {
  EXPECT_EQ(Run(R"(steps:
  - load: Room
  - expect exists: Crate/Lid
  - expect missing: Crate/Handle
  - deactivate: Crate
  - expect active self: Crate/Lid
    is: true
  - expect active: Crate/Lid
    is: false
  - activate: Crate
  - disable: Gauge
    on: Crate
  - expect enabled: Gauge
    on: Crate
    is: false
  - enable: LifecycleRecorder          # already enabled: nothing happens
    on: Crate/Lid
  - disable: LifecycleRecorder
    on: Crate/Lid
  - enable: LifecycleRecorder
    on: Crate/Lid
  - expect enabled: LifecycleRecorder
    on: Crate/Lid
  - destroy: Crate
  - expect exists: Crate              # until the end of the frame
  - frames: 1
  - expect missing: Crate/Lid
  - expect log in order:
      - Crate OnCreated
      - lid OnCreated
      - Crate OnDisabled
      - lid OnDisabled
      - Crate OnEnabled
      - lid OnEnabled
      - lid OnDisabled
      - lid OnEnabled
      - Crate OnFirstFrame
      - Crate OnDisabled
      - lid OnDisabled
      - Crate OnDestroyed
      - lid OnDestroyed
)"),
            Outcome::kPassed)
      << output.str();
}

// No frame runs here, so the destroyed Crate is still found, with its Gauge enabled, and the
// message advises running one. For the same reason the log holds just the four lines of the load:
// Crate created and enabled, then lid created and enabled.
TEST_F(ScenarioSteps, ExistenceAndOrderFailuresSayWhatWasThere) {
  EXPECT_EQ(Run(R"(steps:
  - load: Room
  - destroy: Crate
  - expect missing: Crate
  - expect exists: Crate/Handle
  - expect enabled: Gauge
    on: Crate
    is: false
  - expect log in order: [lid OnEnabled, Crate OnEnabled]
  - expect log in order: [Crate OnCreated, OnFrame]
)"),
            Outcome::kFailed);
  const std::string out = output.str();
  EXPECT_THAT(out, HasSubstr(At(4) + " expect missing 'Crate': it exists (destroyed at the end of "
                                     "this frame: run a frame)"));
  EXPECT_THAT(out, HasSubstr(At(5) + " expect exists 'Crate/Handle': no object has that path"));
  EXPECT_THAT(out,
              HasSubstr(At(6) + " expect enabled Gauge on 'Crate': expected false, found true"));
  EXPECT_THAT(out,
              HasSubstr(At(9) + " expect log in order [\"lid OnEnabled\", \"Crate OnEnabled\"]: "
                                "no line after line 4 (\"lid OnEnabled\") contains \"Crate "
                                "OnEnabled\"; it comes earlier, at line 2: \"Crate OnEnabled\""));
  EXPECT_THAT(out,
              HasSubstr(At(10) + " expect log in order [\"Crate OnCreated\", OnFrame]: no "
                                 "line after line 1 (\"Crate OnCreated\") contains \"OnFrame\" "
                                 "(4 lines in the log)"))
      << "OnFrame is logged only with everyFrame";
}

TEST_F(ScenarioSteps, TheRecorderLogsTriggersTapsAndWhenAskedEveryFrame) {
  // The box reaches 1 unit from the centre on each side and the ball has a radius of 0.5, so at x
  // = 5 it is well outside and at 0 well inside. The ball is kinematic and without gravity, so it
  // stays where the steps put it.
  folder.Write("content/scenes/Gate.yaml", R"(
objects:
  - name: Gate
    components:
      - BoxCollider: {size: [2, 2, 2], isTrigger: true}
      - LifecycleRecorder
  - name: Clock
    components:
      - LifecycleRecorder: {everyFrame: true}
  - name: Ball
    position: [5, 0, 0]
    components:
      - SphereCollider: {radius: 0.5}
      - Rigidbody: {isKinematic: true, useGravity: false}
)");
  // Two frames follow each move so that physics can report first the entry and then the stay, and
  // later the exit. "Clock OnFrame" is listed twice and needs two separate lines. Gate does not
  // ask for everyFrame, so its frames must not be logged.
  EXPECT_EQ(Run(R"(steps:
  - load: Gate
  - frames: 1
  - move: Ball
    to: [0, 0, 0]
  - frames: 2
  - move: Ball
    to: [5, 0, 0]
  - frames: 2
  - tap: Gate
  - expect log in order: [Gate OnTriggerEnter Ball, Gate OnTriggerStay Ball,
                          Gate OnTriggerExit Ball, Gate OnTapped]
  - expect log in order: [Clock OnFirstFrame, Clock OnPhysicsStep, Clock OnFrame, Clock OnFrame]
  - expect no log: Gate OnFrame
)"),
            Outcome::kPassed)
      << output.str();
}

// Moving Crate to [2, 0, 0.5] carries Lid along to [2, 1, 0.5]. Without `within` a position may be
// 0.001 off, so 1.0005 passes and 1.1 does not; a rotation may be 0.1 degrees off. With `within:
// 0.25` a gap of 0.2 passes, and with `within: 6` one of 5 degrees does.
TEST_F(ScenarioSteps, PositionsAndRotationsPassWithinTheirTolerance) {
  EXPECT_EQ(Run(R"(steps:
  - load: Room
  - expect position: Crate/Lid          # world position: under the crate
    is: [1, 1, 0]
  - move: Crate
    to: [2, 0, 0.5]
  - expect position: Crate/Lid
    is: [2, 1.0005, 0.5]
  - expect position: Crate/Lid
    is: [2, 1.2, 0.5]
    within: 0.25
  - expect rotation: Crate/Lid
    is: [0, 90, 0]
  - expect rotation: Crate/Lid
    is: [180, 90, 180]                  # the same rotation in other angles
  - expect rotation: Crate/Lid
    is: [0, 85, 0]
    within: 6
  - expect position: Crate/Lid
    is: [2, 1.1, 0.5]
  - expect rotation: Crate/Lid
    is: [0, 80, 0]
)"),
            Outcome::kFailed);
  const std::string out = output.str();
  EXPECT_THAT(out, HasSubstr(At(19) + " expect position 'Crate/Lid': expected [2, 1.1, 0.5] within "
                                      "0.001, found [2, 1, 0.5] (0.1 away)"));
  EXPECT_THAT(out,
              HasSubstr(At(21) + " expect rotation 'Crate/Lid': expected [0, 80, 0] within 0.1 "
                                 "degrees, found [0, 90, 0] (10 degrees away)"));
  EXPECT_THAT(out, HasSubstr("2 of 8 expectations failed"));
}

TEST_F(ScenarioSteps, AudioSourcesPlayUntilAudioIsPaused) {
  EXPECT_EQ(Run(R"(steps:
  - load: Room
  - expect audio paused: false
  - expect playing: Speaker
  - call: Gauge.PauseAudio
  - expect audio paused: true
  - expect playing: Speaker
    is: false
  - expect playing: Speaker
  - expect playing: Crate
)"),
            Outcome::kBroken);
  const std::string out = output.str();
  EXPECT_THAT(out, HasSubstr(At(9) + " expect playing 'Speaker': expected true, found false (audio "
                                     "is paused)"));
  EXPECT_THAT(out, HasSubstr(At(10) + "21: expect playing 'Crate': 'Crate' has no AudioSource"));
}

// No scene is loaded, so named values can be used without one. The frame count starts at 0 and is
// 2 after two frames, and the 7 written to Test.level is still there, which makes the last
// expectation fail.
TEST_F(ScenarioSteps, NamedValuesAreSetAndExpectedLikeFields) {
  EXPECT_EQ(Run(R"(steps:
  - expect value: Test.level
    is: 3
  - set value: Test.level
    to: 7
  - expect value: Test.level
    is: 7
  - frames: 2
  - expect value: Test.frame
    is: 2
  - expect value: Test.level
    is: 3
)"),
            Outcome::kFailed);
  EXPECT_THAT(output.str(), HasSubstr(At(11) + " expect value Test.level: expected 3, found 7"));
  EXPECT_THAT(output.str(), HasSubstr("1 of 4 expectations failed"));
}

TEST_F(ScenarioSteps, TheAdNetworkAndTheSdksAreSetRaisedAndReadByName) {
  // The `init` delay of 0.5 is replaced by 2 inside the scenario, while `load` keeps the 1 given
  // here.
  folder.Write("content/settings/ads.yaml", "delays: {init: 0.5, load: 1, open: 0.25}\n");
  // Videos need both fill and a connection. After 2.5 s the ads are initialised but there is no
  // fill; with fill but offline, 1.5 s bring nothing; once back online, the same 1.5 s cover the 1
  // s load. The Skipped result is logged as 1, its place counted from 0 in Failed, Skipped,
  // Finished. The second GiveConsent replaces the first, so the metadata holds "true".
  EXPECT_EQ(Run(R"(steps:
  - load: Room
  - expect value: MediationAds.initialised
    is: false
  - set value: AdNetwork.fill
    to: false
  - set value: AdNetwork.delays       # in part: the other delays stay
    to: {init: 2}
  - expect value: AdNetwork.delays
    is: {init: 2, load: 1}
  - call: Gauge.StartAds
  - seconds: 2.5
  - expect value: MediationAds.initialised
    is: true
  - expect value: MediationAds.appKey
    is: scenario-key
  - expect value: MediationAds.rewardedVideoAvailable
    is: false                         # no fill
  - set value: AdNetwork.fill
    to: true
  - set value: Application.internetReachability
    to: NotReachable
  - seconds: 1.5
  - expect value: MediationAds.rewardedVideoAvailable
    is: false                         # offline
  - set value: Application.internetReachability
    to: ViaCarrier
  - seconds: 1.5
  - expect value: MediationAds.rewardedVideoAvailable
    is: true
  - raise sdk event: MediationAds.RewardedVideoAdClosedEvent
  - raise sdk event: MediationAds.RewardedVideoAdShowFailedEvent
    arg: {code: 509, description: no fill}
  - expect log in order: [video closed, video failed 509]
  - call: Gauge.ListenToDirectAds
  - raise sdk event: DirectAds.OnDirectAdsDidFinish
    arg: [rewardedVideo, Skipped]
  - expect log: direct finish rewardedVideo 1
  - call: Gauge.GiveConsent
    arg: "false"
  - call: Gauge.GiveConsent
    arg: "true"
  - expect value: DirectAds.metaData
    is: {gdpr: {consent: "true"}}
  - expect value: DirectAds.bannerShown
    is: false
  - set value: ReviewService.requestOutcome
    to: ApiNotAvailable
  - expect value: ReviewService.requestOutcome
    is: ApiNotAvailable
  - expect value: ReviewService.launchOutcome
    is: NoError
)"),
            Outcome::kPassed)
      << output.str();
}

TEST_F(ScenarioSteps, ARefusedLoadLeavesTheRunningSceneAsItWas) {
  EXPECT_EQ(Run(R"(steps:
  - load: Room
  - expect load fails: Broken
    message: "unknown component type 'Gauje'"
  - expect load fails: 1
  - expect scene: Room
  - expect exists: Crate/Lid
  - expect load fails: Broken
    message: no such words
  - expect load fails: Room
  - expect scene: Room
)"),
            Outcome::kFailed);
  const std::string out = output.str();
  EXPECT_THAT(out, HasSubstr(At(8) + " expect load fails 'Broken': refused, but no error contains "
                                     "\"no such words\"; found ["));
  EXPECT_THAT(out, HasSubstr(At(10) + " expect load fails 'Room': expected the load to be refused, "
                                      "but 'Room' loaded (it is now the running scene)"));
  EXPECT_THAT(out, HasSubstr("2 of 7 expectations failed"));
}

// The activation step comes after the load has been started, since it acts on that load, and
// before any frame, since a frame could let it finish. Held back, progress stays at 0.9 after
// three frames and the second Crate is not yet created. One frame after activation is allowed, it
// is 1 and the log has two "Crate OnCreated" lines.
TEST_F(ScenarioSteps, ABackgroundLoadWaitsAtNineTenthsUntilActivationIsAllowed) {
  EXPECT_EQ(Run(R"(steps:
  - load: Room
  - expect load progress: 0
  - load in background: Room
  - allow activation: false
  - expect load progress: 0
  - frames: 3
  - expect load progress: 0.9
  - expect log: Crate OnCreated
    times: 1                          # the running scene is still the first one
  - allow activation: true
  - frames: 1
  - expect load progress: 1
  - expect log: Crate OnCreated
    times: 2
  - load in background: Broken
  - frames: 1
  - expect load progress: 0.5
)"),
            Outcome::kFailed);
  const std::string out = output.str();
  // Having no background load is not the same as a progress of 0, so even `expect load progress:
  // 0` fails.
  EXPECT_THAT(out, HasSubstr(At(3) + " expect load progress 0: found no background load"));
  EXPECT_THAT(out, HasSubstr(At(18) + " expect load progress 0.5: found 0 (failed: "));
  EXPECT_THAT(out, HasSubstr("2 of 7 expectations failed"));
}

// The step is well formed, so this shows up only while running. Column 23 is where `true` starts.
TEST_F(ScenarioSteps, AllowingActivationWithoutABackgroundLoadStopsTheScenario) {
  EXPECT_EQ(Run("steps:\n  - allow activation: true\n"), Outcome::kBroken);
  EXPECT_THAT(output.str(),
              HasSubstr(At(2) + "23: allow activation true: no background load is running"));
}

struct BrokenStep {
  // Used as the gtest name, so it must be unique and contain no spaces or punctuation.
  const char* name;
  const char* step;  // the step, from line 2
  const char* message;
  int line = 2;  // where the problem is
};

// gtest finds this by its name and argument type and uses it when it prints a parameter, so it
// must stay in the same namespace as BrokenStep.
void PrintTo(const BrokenStep& c, std::ostream* out) {
  *out << c.name;
}

class BrokenSteps : public ScenarioSteps, public ::testing::WithParamInterface<BrokenStep> {};

// An `input` value stays until it is set again, so moveY is still 0.5 after two frames. `press`
// runs a frame of its own, at the given fps, and the flag is down again afterwards; that frame
// makes the count 2 + 1 = 3.
TEST_F(ScenarioSteps, InputsHoldUntilMovedAndAPressLastsOneFrame) {
  EXPECT_EQ(Run(R"(
steps:
  - load: Room
  - input: moveY
    to: 0.5
  - frames: 2
  - expect value: Test.moveY
    is: 0.5
  - press: pausePress
    fps: 3
  - expect value: Test.pausePress
    is: false
  - expect value: Test.frame
    is: 3
)"),
            Outcome::kPassed)
      << output.str();
}

TEST_P(BrokenSteps, AreRefusedBeforeAnythingRuns) {
  const BrokenStep& c = GetParam();
  // The test adds the dash before the step and the newline after it, so rows leave both out and
  // indent their option lines by four spaces.
  EXPECT_EQ(Run(std::string("steps:\n  - ") + c.step + "\n"), Outcome::kBroken) << output.str();
  EXPECT_THAT(output.str(), HasSubstr(At(c.line))) << output.str();
  EXPECT_THAT(output.str(), HasSubstr(c.message)) << output.str();
  EXPECT_THAT(output.str(), HasSubstr("not a valid scenario"));
}

// The refusals rest on what SetUp registered: 'Test.levle' gets its suggestion from Test.level,
// and 'Test.frame' is refused as read-only. Values are checked against the type of their target,
// be it a named value, an SDK event's arguments or an input control.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSteps,
    ::testing::Values(
        BrokenStep{"UnknownValue", "expect value: Test.levle\n    is: 1",
                   "unknown value 'Test.levle' (did you mean 'Test.level'?)"},
        BrokenStep{"ReadOnlyValue", "set value: Test.frame\n    to: 1",
                   "'Test.frame' can only be read"},
        BrokenStep{"WrongValueType", "set value: Test.level\n    to: high",
                   "expected int, found 'high'", 3},
        BrokenStep{"NegativeAdDelay", "set value: AdNetwork.delays\n    to: {video: -1}",
                   "delays must be zero or more seconds", 3},
        BrokenStep{"UnknownReviewOutcome", "set value: ReviewService.launchOutcome\n    to: Broke",
                   "expected one of NoError ApiNotAvailable PlayStoreNotFound InvalidRequest "
                   "InternalError, found 'Broke'",
                   3},
        BrokenStep{"SetValueWithoutTo", "set value: Test.level", "'set value' needs 'to'"},
        BrokenStep{"UnknownSdkEvent", "raise sdk event: MediationAds.BannerAdLoaded",
                   "unknown SDK event 'MediationAds.BannerAdLoaded' (did you mean "
                   "'MediationAds.BannerAdLoadedEvent'?)"},
        BrokenStep{"SdkEventWithoutArgument", "raise sdk event: DirectAds.OnDirectAdsDidFinish",
                   "needs an argument: arg: ([string, one of Failed Skipped Finished])"},
        BrokenStep{"SdkEventArgumentCount",
                   "raise sdk event: DirectAds.OnDirectAdsDidFinish\n    arg: video",
                   "expected a list of 2 arguments", 3},
        BrokenStep{"SdkEventBadResult",
                   "raise sdk event: DirectAds.OnDirectAdsDidFinish\n    arg: [video, Done]",
                   "expected one of Failed Skipped Finished, found 'Done'", 3},
        BrokenStep{"SdkEventTakesNoArgument",
                   "raise sdk event: MediationAds.InterstitialAdClosedEvent\n    arg: 1",
                   "takes no argument", 3},
        BrokenStep{"UnknownTypeToEnable", "enable: Gaug",
                   "unknown component type 'Gaug' (is it registered?) (did you mean 'Gauge'?)"},
        BrokenStep{"LogInOrderNeedsAList", "expect log in order: Crate",
                   "expected a list of texts to look for"},
        BrokenStep{"NegativeTolerance", "expect position: Crate\n    is: [0, 0, 0]\n    within: -1",
                   "expected a tolerance (0 or more)", 4},
        BrokenStep{"PositionNeedsAVector", "expect position: Crate\n    is: 3",
                   "expected vector [x, y, z]", 3},
        BrokenStep{"UnknownInputControl", "press: pausePres",
                   "unknown input control 'pausePres' (did you mean 'pausePress'?)"},
        BrokenStep{"PressAnAxis", "press: moveY", "'moveY' is an axis: set it with 'input'"},
        BrokenStep{"InputNeedsTo", "input: fireHold", "'input' needs 'to'"},
        BrokenStep{"InputFlagNeedsAFlag", "input: fireHold\n    to: 3", "expected bool", 3},
        BrokenStep{"AudioPausedNeedsAFlag", "expect audio paused: maybe", "expected bool"},
        BrokenStep{"MisspeltOption", "expect load fails: Broken\n    mesage: x",
                   "'expect load fails' takes no 'mesage' (it takes message)", 3}),
    [](const ::testing::TestParamInfo<BrokenStep>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ds::testing
