/*
 * Drives the touch controls and the device input through short scenario texts, and judges them by
 * log lines and values read back. The fixture writes a one-scene content folder and registers two
 * components that sit on the scene's Player: one logs the touch state each frame, the other copies
 * the mouse axes into the input record, which is how an aim step's movement reaches the view.
 * Effects are pinned to frame numbers, so a step that takes more or fewer frames shifts the
 * expected lines. Two tables at the end cover aims that fail while running and steps refused
 * before anything runs.
 */
#include <cstdio>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/named_values.h"
#include "platform/engine/world.h"
#include "platform/fps/input_names.h"
#include "platform/fps/input_state.h"
#include "platform/fps/touch_input.h"
#include "platform/platform_types.h"
#include "platform/scenario/scenario_runner.h"
#include "tests/scenario/scenario_file_test.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;
using Outcome = ScenarioRunner::Outcome;

// Writes what a reader of the touch-controls layer sees each frame to the
// debug log, as the input bridge would read it: "frame 3: Fire HD-".
class TouchProbe : public Component {
 public:
  static constexpr std::string_view kTypeName = "TouchProbe";
  static void Describe(TypeBuilder<TouchProbe>&) {}
  void OnFrame() override {
    const TouchInput& touch = host().Service<TouchInput>();
    const std::string frame = "frame " + std::to_string(time().frameCount()) + ": ";
    // Only these two buttons are logged; a scenario that expects lines for another one needs its
    // name here.
    for (std::string_view button : {"Fire", "Pause"}) {
      const std::string flags = std::string(touch.GetButton(button) ? "H" : "-") +
                                (touch.GetButtonDown(button) ? "D" : "-") +
                                (touch.GetButtonUp(button) ? "U" : "-");
      // An idle button writes nothing, so a scenario can count the active frames with 'times'.
      if (flags != "---") log().Write(frame + std::string(button) + " " + flags);
    }
    if (touch.IsStickPressed("Joystick Move")) {
      log().Write(frame + "Joystick Move " + Number(touch.GetAxis("Joystick Move X")) + " " +
                  Number(touch.GetAxis("Joystick Move Y")));
    }
    if (const float mouse = touch.GetAxis("Mouse X"); mouse != 0.0f) {
      log().Write(frame + "Mouse X " + Number(mouse));
    }
    // Read from the record, not from the touch layer, so the log shows which of the two a 'press'
    // step wrote.
    if (host().Service<InputState>().record.pausePress) log().Write(frame + "pausePress");
  }
  static std::string Number(float value) {
    // %g writes up to six significant digits, so a long float such as -1.17549e-38 takes 12
    // characters and a terminator, which fits in 16. Whole numbers print without a point: -1 gives
    // "-1".
    char text[16];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
};

// Stands in for the game's input bridge: the look input is the mouse's raw
// movement, added straight to the record.
class LookBridge : public Component {
 public:
  static constexpr std::string_view kTypeName = "LookBridge";
  static void Describe(TypeBuilder<LookBridge>&) {}
  void OnFrame() override {
    const TouchInput& touch = host().Service<TouchInput>();
    InputRecord& record = host().Service<InputState>().record;
    // Assigned rather than accumulated: once the axis reads 0, the look input is 0 in the same
    // frame and nothing is left over to keep turning the view.
    record.lookX = touch.GetAxisRaw("Mouse X");
    record.lookY = touch.GetAxisRaw("Mouse Y");
  }
};

// A player whose camera sits 1.6 above the ground, the touch controls'
// canvas, and things to aim at: one ahead and to the right, one 30 degrees up,
// and one overhead, out of the view's reach.
constexpr const char* kRange = R"(
objects:
  - name: Controls
    components:
      - TouchRig
  - name: Player
    position: [0, 1, 0]
    components:
      - LookBridge
      - TouchProbe
    children:
      - name: Camera
        tag: MainCamera
        position: [0, 0.6, 0]
        components:
          - Camera
          - LookController
  - name: Crate
    position: [10, 1.6, 10]
  - name: Lamp
    position: [0, 7.3735, 10]
  - name: Bird
    position: [0, 100, 1]
)";

// Gives each test the kRange scene and three named values that 'expect value' steps can read. The
// registries are global and SetUp runs once per test, so the same names are added again whenever
// several tests share a process.
class ScenarioTouchSteps : public ScenarioFileTest {
 protected:
  void SetUp() override {
    RegisterPlatformTypes();
    TypeRegistry::Global().Add<TouchProbe>();
    TypeRegistry::Global().Add<LookBridge>();
    for (const bool touch : {true, false}) {
      // Each value reads its own source directly, whichever one the rig's state selects; that is
      // how a test can see a write land on one side only. The flag is captured by value because
      // the lambda outlives the loop variable.
      NamedValues::Global().AddReadOnly(
          touch ? "Test.touchFire" : "Test.deviceFire", "bool (read only)", [touch](Host& host) {
            TouchInput& input = host.Service<TouchInput>();
            return Codec<bool>::Encode((touch ? input.Touch() : input.Device()).GetButton("Fire"));
          });
    }
    NamedValues::Global().AddReadOnly("Test.frame", "int (read only)", [](Host& host) {
      return Codec<int>::Encode(static_cast<int>(host.clock().frameCount()));
    });
    // The scene's name in the build list, its file name and the 'load: Range' steps have to agree.
    folder.Write("content/build.yaml", "scenes: [Range]\n");
    folder.Write("content/scenes/Range.yaml", kRange);
  }
};

// The same taps with the touch controls shown (the rig is read) and hidden
// (the device is read): each reaches the reader in the frame a player's would.
TEST_F(ScenarioTouchSteps, HoldReleaseAndPressReachTheReaderInTheirFrames) {
  // The word is spliced in as a step's key, giving "- activate: Controls" or "- deactivate:
  // Controls". Frames by step: 'frames: 1' is frame 1, the hold shows in 2 and 3, the release in
  // 4, 'press' takes frame 5 by itself even at 3 fps, and its release shows in 6. That makes five
  // Fire lines and a final count of 6, in both runs.
  for (const std::string rig : {"activate", "deactivate"}) {
    SCOPED_TRACE(rig);
    EXPECT_EQ(Run(R"(
steps:
  - load: Range
  - )" + rig + R"(: Controls
  - frames: 1
  - hold: Fire
  - frames: 2
  - release: Fire
  - frames: 1
  - press: Fire
    fps: 3
  - frames: 1
  - expect log in order: ["frame 2: Fire HD-", "frame 3: Fire H--", "frame 4: Fire --U",
                          "frame 5: Fire HD-", "frame 6: Fire --U"]
  - expect log: "Fire"
    times: 5
  - expect value: Test.frame
    is: 6
)"),
              Outcome::kPassed)
        << output.str();
  }
}

// Each press takes one frame: Pause goes down in frame 2, and comes up in frame 3 while pausePress
// is set. The count of 1 would fail if pressing the Pause button also set the record's control.
TEST_F(ScenarioTouchSteps, PressTellsATouchButtonFromAControlOfTheRecordByName) {
  EXPECT_EQ(Run(R"(
steps:
  - load: Range
  - frames: 1
  - press: Pause
  - press: pausePress
  - expect log in order: ["frame 2: Pause HD-", "frame 3: Pause --U", "frame 3: pausePress"]
  - expect log: pausePress
    times: 1
)"),
            Outcome::kPassed)
      << output.str();
  // 'press' accepts names from both sets, so a name found in both would be ambiguous. A new kind
  // of touch input has to be added to this list to be covered.
  for (const TouchInputKind kind :
       {TouchInputKind::kButton, TouchInputKind::kAxis, TouchInputKind::kStick}) {
    for (std::string_view name : TouchInputNames(kind)) {
      InputRecord scratch;
      EXPECT_FALSE(FindInputControl(scratch, name)) << name << " names a control of the record";
    }
  }
}

// A button held on the rig and let go while the rig is hidden is not held
// when the rig comes back.
TEST_F(ScenarioTouchSteps, StepsWriteTheSourceBeingReadAndLetGoOnBoth) {
  // The first hold lands on the touch side alone, since the rig is shown. The release comes while
  // the device is being read and still has to clear the touch side, or Fire would be down again
  // after 'activate'. The last hold, with the rig hidden, lands on the device alone.
  EXPECT_EQ(Run(R"(
steps:
  - load: Range
  - hold: Fire
  - expect value: Test.touchFire
    is: true
  - expect value: Test.deviceFire
    is: false
  - deactivate: Controls
  - release: Fire
  - activate: Controls
  - expect value: Test.touchFire
    is: false
  - deactivate: Controls
  - hold: Fire
  - expect value: Test.deviceFire
    is: true
  - expect value: Test.touchFire
    is: false
)"),
            Outcome::kPassed)
      << output.str();
}

// One 'stick' and one 'axis' step last for frames 1 to 3, giving three lines each. Frames 4 and 5
// run with both back at zero and add none, which the counts confirm.
TEST_F(ScenarioTouchSteps, SticksAndAxesHoldUntilMovedAgain) {
  EXPECT_EQ(Run(R"(
steps:
  - load: Range
  - stick: Joystick Move
    to: [0.5, -1]
  - axis: Mouse X
    to: 0.25
  - frames: 3
  - stick: Joystick Move
    to: [0, 0]
  - axis: Mouse X
    to: 0
  - frames: 2
  - expect log in order: ["frame 1: Joystick Move 0.5 -1", "frame 1: Mouse X 0.25",
                          "frame 3: Joystick Move 0.5 -1", "frame 3: Mouse X 0.25"]
  - expect log: Joystick Move
    times: 3
  - expect log: Mouse X
    times: 3
)"),
            Outcome::kPassed)
      << output.str();
}

// The camera is at height 1 + 0.6 = 1.6. Crate is 10 right and 10 ahead at that height, so yaw is
// 45 and pitch 0. Lamp is 7.3735 - 1.6 = 5.7735 higher at distance 10, a slope of tan 30; looking
// up is negative pitch, hence -30. Lamp's aim tolerance of 0.2 is tighter than the 0.3 of the
// checks after it. The five extra frames would show a mouse movement left switched on, because
// LookBridge copies the axis every frame.
TEST_F(ScenarioTouchSteps, AimAtTurnsTheViewThroughTheLookInput) {
  EXPECT_EQ(Run(R"(
store keys:
  Sensitivity: 2.0
steps:
  - load: Range
  - aim at: Crate
  - expect rotation: Player/Camera     # ahead and to the right, at eye height
    is: [0, 45, 0]
    within: 1
  - aim at: Lamp
    within: 0.2
  - expect rotation: Player/Camera     # 30 degrees up, straight ahead
    is: [-30, 0, 0]
    within: 0.3
  - expect rotation: Player            # the body turns, the camera tilts
    is: [0, 0, 0]
    within: 0.3
  - deactivate: Controls               # a mouse turns the view as the rig does
  - aim at: Crate
  - frames: 5                          # and is still once aimed
  - expect rotation: Player/Camera
    is: [0, 45, 0]
    within: 1
)"),
            Outcome::kPassed)
      << output.str();
}

// One aim that cannot succeed.
struct Unreachable {
  // Becomes part of the test's name, so it must be unique in its table and made of letters and
  // digits.
  const char* name;
  // Pasted between the 'load' step and the aim at Crate, so it must be whole lines, indented by
  // two spaces and ending in a newline.
  const char* steps;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it, a failure would print the struct's raw bytes.
void PrintTo(const Unreachable& c, std::ostream* out) {
  *out << c.name;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second copy of that base.
class AimFails : public ScenarioTouchSteps, public ::testing::WithParamInterface<Unreachable> {};

// A failed step ends the run as broken. In the Bird case the inserted aim fails first, and the
// message names Bird rather than Crate.
TEST_P(AimFails, StopsTheScenarioSayingWhy) {
  const Unreachable& c = GetParam();
  EXPECT_EQ(Run(std::string("store keys:\n  Sensitivity: 2.0\nsteps:\n  - load: Range\n") +
                c.steps + "  - aim at: Crate\n"),
            Outcome::kBroken)
      << output.str();
  EXPECT_THAT(output.str(), HasSubstr(c.message)) << output.str();
}

// Bird is 98.4 above the camera and 1 ahead, which is 89.4 degrees up; the tilt stops at 60,
// leaving 29.4. Without the bridge the view stays at yaw 0, the full 45 degrees from Crate. The
// other rows expect a specific reason in place of an angle.
INSTANTIATE_TEST_SUITE_P(
    Table, AimFails,
    ::testing::Values(
        Unreachable{"OutOfThePitchRange", "  - aim at: Bird\n",
                    "aim at 'Bird': cannot aim at it: still 29.4 degrees off after 120 frames, "
                    "wanted within 1.0 degrees: it is 89.4 degrees up, and the view tilts from "
                    "-60.0 degrees to 60.0 degrees"},
        Unreachable{"NoInputBridge", "  - disable: LookBridge\n",
                    "aim at 'Crate': cannot aim at it: still 45.0 degrees off after 120 frames, "
                    "wanted within 1.0 degrees: the view did not turn; is there an input bridge "
                    "on the player?"},
        Unreachable{"NoSensitivity", "  - write store: Sensitivity\n    to: 0.0\n",
                    "the look sensitivity on 'Player/Camera' is 0 (the store's \"Sensitivity\"): "
                    "the view does not turn"},
        Unreachable{"Paused", "  - time scale: 0\n",
                    "game time is paused (time scale 0): the view does not turn"},
        Unreachable{"NoMainCamera", "  - deactivate: Player/Camera\n",
                    "no main camera (an enabled Camera on an object tagged MainCamera)"}),
    [](const ::testing::TestParamInfo<Unreachable>& info) { return std::string(info.param.name); });

struct BrokenStep {
  const char* name;
  // Follows "  - " directly, so a second key such as 'to' needs a newline and four spaces to
  // belong to the same step.
  const char* step;
  const char* message;
  int line = 2;  // where the problem is
};

void PrintTo(const BrokenStep& c, std::ostream* out) {
  *out << c.name;
}

class BrokenTouchSteps : public ScenarioTouchSteps,
                         public ::testing::WithParamInterface<BrokenStep> {};

TEST_P(BrokenTouchSteps, AreRefusedBeforeAnythingRuns) {
  const BrokenStep& c = GetParam();
  EXPECT_EQ(Run(std::string("steps:\n  - ") + c.step + "\n"), Outcome::kBroken) << output.str();
  EXPECT_THAT(output.str(), HasSubstr(At(c.line))) << output.str();
  EXPECT_THAT(output.str(), HasSubstr(c.message)) << output.str();
  // A step that fails while running is also kBroken, so this phrase is what shows that the text
  // itself was refused.
  EXPECT_THAT(output.str(), HasSubstr("not a valid scenario"));
}

// The rows cover misspelt names, names used with the wrong kind of step, and missing or unusable
// values. Names are case-sensitive: 'mouse x' is unknown, though the suggestion still finds 'Mouse
// X'.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTouchSteps,
    ::testing::Values(
        BrokenStep{"MisspeltButton", "hold: Fird",
                   "unknown touch input 'Fird' (did you mean 'Fire'?)"},
        BrokenStep{"MisspeltPress", "press: Releod",
                   "unknown input control 'Releod' (did you mean 'Reload'?)"},
        BrokenStep{"MisspeltStick", "stick: Joystick Mov\n    to: [0, 1]",
                   "unknown touch input 'Joystick Mov' (did you mean 'Joystick Move'?)"},
        BrokenStep{"WrongCase", "axis: mouse x\n    to: 1",
                   "unknown touch input 'mouse x' (did you mean 'Mouse X'?)"},
        BrokenStep{"HoldAnAxis", "hold: Mouse X", "'Mouse X' is a touch axis: set it with 'axis'"},
        BrokenStep{"PressAStick", "press: Joystick Move",
                   "'Joystick Move' is a touch stick: set it with 'stick'"},
        BrokenStep{"AxisOfAStick", "axis: Joystick Look\n    to: 1",
                   "'Joystick Look' is a touch stick: set it with 'stick'"},
        BrokenStep{"HoldARecordControl", "hold: fireHold",
                   "'fireHold' is a control of the player's input record, not a touch input: "
                   "set it with 'input'"},
        BrokenStep{"InputATouchButton", "input: Fire\n    to: true",
                   "'Fire' is a touch button: work it with 'press', 'hold' and 'release'"},
        BrokenStep{"StickOffItsSquare", "stick: Joystick Move\n    to: [0, 1.5]",
                   "expected a stick position [x, y], each from -1 to 1", 3},
        BrokenStep{"StickNeedsTo", "stick: Joystick Move", "'stick' needs 'to'"},
        BrokenStep{"AxisNeedsANumber", "axis: Mouse X\n    to: fast",
                   "expected finite float, found 'fast'", 3},
        BrokenStep{"AimWithinNothing", "aim at: Crate\n    within: 0",
                   "expected a tolerance in degrees (more than 0)", 3}),
    [](const ::testing::TestParamInfo<BrokenStep>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ds::testing
