/*
 * Feeds touch axes and buttons to the input bridge, runs frames and checks what arrives in the
 * shared input record. Most tests take a fresh BridgeRig per case, because a press depends on the
 * state of the frame before and would leak from one case into the next. Input set between two
 * frames shows in the record after the next one. The expected stick values are worked out from a
 * dead zone of 0.2, except where a test sets its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/fps/input_names.h"
#include "platform/fps/mission_hooks.h"
#include "tests/controls/bridge_rig.h"

namespace ds::testing {
namespace {

// Reads the input record in the physics steps and frame calls of the frame,
// to show the bridge has refreshed it before either.
class RecordReader : public Component {
 public:
  static constexpr std::string_view kTypeName = "TestRecordReader";
  static void Describe(TypeBuilder<RecordReader>&) {}
  // Kept apart from the frame values because one frame can hold no physics step or several, so the
  // two lists differ in length.
  void OnPhysicsStep() override { stepMoveY.push_back(Record().moveY); }
  void OnFrame() override { frameMoveY.push_back(Record().moveY); }
  std::vector<float> stepMoveY, frameMoveY;

 private:
  const InputRecord& Record() const { return host().Service<InputState>().record; }
};

TEST(InputBridge, RefreshesTheRecordBeforeThePhysicsStepsAndFrameCallsReadIt) {
  BridgeRig rig;
  auto& reader = rig.host.world().CreateObject("Reader").AddComponent<RecordReader>();
  rig.Frame(0.01f);  // no physics step yet
  rig.touch.SetAxis("Joystick Move Y", 1.0f);
  rig.host.Frame(0.04f);  // two physics steps
  // Both steps already see the 1 set just before this frame; a bridge that ran after physics would
  // leave a 0 here. The leading 0 in the frame list comes from the first frame, run before the
  // stick moved.
  EXPECT_EQ(reader.stepMoveY, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(reader.frameMoveY, (std::vector<float>{0.0f, 1.0f}));
}

TEST(InputBridge, AFrameworkReaderActsOnAPressInTheFrameOfTheTap) {
  BridgeRig rig;
  int pauses = 0;
  rig.host.Service<MissionHooks>().requestPause = [&] { ++pauses; };
  rig.Frame();
  rig.touch.SetButton("Pause", true);
  // The button goes down and up with no frame in between, so its state at the next frame is up.
  // The pause must come from the remembered press, not from comparing states.
  rig.touch.SetButton("Pause", false);
  rig.Frame();
  EXPECT_EQ(pauses, 1);
  rig.Frame();
  EXPECT_EQ(pauses, 1) << "a press lasts one frame";
}

TEST(InputBridge, TheMoveStickGetsARadialDeadZoneStretchedBackOverItsTravel) {
  struct Case {
    glm::vec2 stick;
    float length;  // of moveInput, along the stick
  };
  const float diagonal = 0.6f / std::sqrt(2.0f);
  // Lengths follow (length - 0.2) / (1 - 0.2): 0.6 gives 0.4 / 0.8 = 0.5, a full push gives 1, and
  // 0.19 is inside the zone. The diagonal stick has a length of 0.6 too, about 0.424 on each axis.
  // A zone applied per axis would give about 0.28 there instead of the expected 0.354.
  for (const Case& c : std::vector<Case>{{{0.19f, 0.0f}, 0.0f},
                                         {{0.6f, 0.0f}, 0.5f},
                                         {{0.0f, -0.6f}, 0.5f},
                                         {{diagonal, diagonal}, 0.5f},
                                         {{0.0f, 1.0f}, 1.0f},
                                         {{0.0f, 0.0f}, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
    BridgeRig rig;
    rig.touch.SetAxis("Joystick Move X", c.stick.x);
    rig.touch.SetAxis("Joystick Move Y", c.stick.y);
    rig.Frame();
    // A zero vector has no direction to normalize, so resting cases take the zero vector directly.
    const glm::vec2 expected =
        c.length > 0.0f ? glm::normalize(c.stick) * c.length : glm::vec2(0.0f);
    EXPECT_NEAR(rig.bridge->moveInput.x, expected.x, 1e-5f);
    EXPECT_NEAR(rig.bridge->moveInput.y, expected.y, 1e-5f);
    EXPECT_NEAR(rig.record.moveX, expected.x, 1e-5f);
    EXPECT_NEAR(rig.record.moveY, expected.y, 1e-5f);
  }
}

TEST(InputBridge, ANoDeadZoneSettingLeavesACentredStickAtRest) {
  BridgeRig rig;
  // With no zone to catch it, a centred stick reaches the scaling with length zero. A division by
  // that length would give NaN, which the comparisons with 0 reject.
  rig.bridge->deadzone = 0.0f;
  rig.Frame();
  EXPECT_EQ(rig.record.moveX, 0.0f);
  EXPECT_EQ(rig.record.lookY, 0.0f);
  EXPECT_EQ(rig.record.deadzone, 0.0f) << "the record carries the bridge's dead zone";
}

TEST(InputBridge, TheLookStickIsSquaredForTheFrameTimeThenCutByTheDeadZone) {
  struct Case {
    float stick;
    float fps;
    float look;
  };
  // The stick is squared with its sign kept, scaled by the frame time relative to 60 fps, then cut
  // and stretched. At 60 fps 0.5 becomes 0.25, and (0.25 - 0.2) / 0.8 = 1/16. At 30 fps the square
  // doubles to 0.5 before the cut, and (0.5 - 0.2) / 0.8 = 0.375. Cutting first would give other
  // numbers.
  for (const Case& c : std::vector<Case>{{0.4f, 60.0f, 0.0f},  // 0.16 is inside the zone
                                         {0.5f, 60.0f, 1.0f / 16.0f},
                                         {-0.5f, 60.0f, -1.0f / 16.0f},
                                         {1.0f, 60.0f, 1.0f},
                                         {0.5f, 30.0f, 0.375f}}) {  // 0.5 at twice the step
    SCOPED_TRACE(::testing::Message() << "stick " << c.stick << " at " << c.fps << " fps");
    BridgeRig rig;
    rig.touch.SetAxis("Joystick Look X", c.stick);
    for (int i = 0; i < 5; ++i) rig.Frame(1.0f / c.fps);  // a steady frame rate
    EXPECT_NEAR(rig.bridge->lookInput.x, c.look, 1e-5f);
    EXPECT_NEAR(rig.record.lookX, c.look, 1e-5f);
    EXPECT_EQ(rig.record.lookY, 0.0f);
  }
}

TEST(InputBridge, TheMouseAddsItsRawValueToTheLookStick) {
  BridgeRig rig;
  // The last argument is the raw value. The 9 is a decoy that would show at once in the sums below
  // if the bridge read the other one.
  rig.touch.SetAxis("Mouse X", 9.0f, 0.25f);
  rig.touch.SetAxis("Mouse Y", 9.0f, -2.0f);
  rig.touch.SetAxis("Joystick Look X", 1.0f);
  rig.Frame();
  // The full stick gives 1 and the mouse adds 0.25, so the sum is not held to one. The mouse's -2
  // likewise passes without a limit or a dead zone.
  EXPECT_NEAR(rig.record.lookX, 1.25f, 1e-5f);
  EXPECT_NEAR(rig.record.lookY, -2.0f, 1e-5f);
}

TEST(InputBridge, DigitalMoveButtonsCancelInPairsAndAddToTheStickUpToOne) {
  struct Case {
    std::vector<std::string> held;
    float stickY;
    float moveX, moveY;
  };
  // A button counts as a full push of 1. Forward with the stick at 1 sums to 2 and is held to 1,
  // while Back with the same stick sums to 0.
  for (const Case& c : std::vector<Case>{{{"Left"}, 0.0f, -1.0f, 0.0f},
                                         {{"Right"}, 0.0f, 1.0f, 0.0f},
                                         {{"Left", "Right"}, 0.0f, 0.0f, 0.0f},
                                         {{"Forward", "Back"}, 0.0f, 0.0f, 0.0f},
                                         {{"Forward"}, 1.0f, 0.0f, 1.0f},
                                         {{"Back"}, 1.0f, 0.0f, 0.0f},
                                         {{"Back"}, -1.0f, 0.0f, -1.0f}}) {
    std::string names;
    for (const std::string& name : c.held) names += name + " ";
    SCOPED_TRACE(names + "with the stick at " + std::to_string(c.stickY));
    BridgeRig rig;
    for (const std::string& name : c.held) rig.touch.SetButton(name, true);
    rig.touch.SetAxis("Joystick Move Y", c.stickY);
    rig.Frame();
    EXPECT_EQ(rig.record.moveX, c.moveX);
    EXPECT_EQ(rig.record.moveY, c.moveY);
  }
}

// Every button by the name the touch controls give it, and the record's flag
// it drives: held flags while down, presses in the frame it goes down, the
// use release in the frame it comes up.
TEST(InputBridge, EachButtonDrivesItsOwnFlagOfTheRecord) {
  enum Kind { kHeld, kDown, kUp };
  struct Case {
    const char* input;
    const char* flag;
    Kind kind;
  };
  const std::vector<Case> cases{
      {"Fire", "fireHold", kHeld},
      {"Fire", "firePress", kDown},
      {"Zoom", "zoomHold", kHeld},
      {"Zoom", "zoomPress", kDown},
      {"Reload", "reloadPress", kDown},
      {"Fire Mode", "fireModePress", kDown},
      {"Jump", "jumpHold", kHeld},
      {"Jump", "jumpPress", kDown},
      {"Crouch", "crouchHold", kHeld},
      {"Prone", "proneHold", kHeld},
      {"Sprint", "sprintHold", kHeld},
      {"Lean Left", "leanLeftHold", kHeld},
      {"Lean Right", "leanRightHold", kHeld},
      {"Use", "useHold", kHeld},
      {"Use", "usePress", kDown},
      {"Use", "usePressUp", kUp},
      {"Toggle Camera", "toggleCameraHold", kHeld},
      {"Toggle Camera", "toggleCameraDown", kDown},
      {"Throw Grenade", "grenadeHold", kHeld},
      {"Melee Attack", "meleePress", kDown},
      {"Toggle Flashlight", "flashlightPress", kDown},
      {"Holster Weapon", "holsterPress", kDown},
      {"Drop Weapon", "dropPress", kDown},
      {"Bullet Time", "bulletTimePress", kDown},
      {"Toggle Deadzone Aiming", "deadzonePress", kDown},
      {"Help", "helpPress", kDown},
      {"Main Menu", "menuPress", kDown},
      {"Pause", "pausePress", kDown},
      {"Select Next Weapon", "selectNextPress", kDown},
      {"Select Previous Weapon", "selectPrevPress", kDown},
      {"Select Next Grenade", "selectGrenPress", kDown},
      {"Select Weapon 1", "selectWeap1Press", kDown},
      {"Select Weapon 5", "selectWeap5Press", kDown},
      {"Select Weapon 9", "selectWeap9Press", kDown},
      {"Select Weapon 0", "selectWeap0Press", kDown},
  };
  const std::vector<std::string_view> flags = InputControlNames();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " -> " + c.flag);
    BridgeRig rig;
    // Only this button's own flags may rise.
    auto othersUp = [&] {
      std::string up;
      for (std::string_view name : flags) {
        bool own = false;
        // Own flags are gathered from every row with the same input, so Fire may raise both
        // fireHold and firePress. The string_view makes this compare text and not pointers.
        for (const Case& row : cases)
          own |= row.input == std::string_view(c.input) && row.flag == name;
        const RecordControl control = FindInputControl(rig.record, name);
        // A control without a flag pointer is skipped, since there is no flag to test.
        if (control.flag && *control.flag && !own) up += std::string(name) + " ";
      }
      return up;
    };
    // Refers into the rig's record, so each check below reads the value of the latest frame. Over
    // the down, held and up frames a held flag reads true, true, false; a press true, false,
    // false; a release false, false, true.
    bool& flag = *FindInputControl(rig.record, c.flag).flag;
    rig.touch.SetButton(c.input, true);
    rig.Frame();
    EXPECT_EQ(flag, c.kind != kUp) << "the frame it goes down";
    EXPECT_EQ(othersUp(), "");
    rig.Frame();
    EXPECT_EQ(flag, c.kind == kHeld) << "held on";
    rig.touch.SetButton(c.input, false);
    rig.Frame();
    EXPECT_EQ(flag, c.kind == kUp) << "the frame it comes up";
  }
}

// The player reloading the scene, or gone: the trigger is let go, presses
// end, and everything else holds as it was.
TEST(InputBridge, AMissingOrRestartingPlayerReleasesFireAndHoldsTheRest) {
  struct Case {
    const char* name;
    void (*leave)(BridgeRig&);
  };
  for (const Case& c : std::vector<Case>{
           {"restarting", [](BridgeRig& rig) { rig.player->restarting = true; }},
           {"removed", [](BridgeRig& rig) { rig.host.world().Destroy(*rig.player); }}}) {
    SCOPED_TRACE(c.name);
    BridgeRig rig;
    rig.touch.SetAxis("Joystick Move Y", 1.0f);
    rig.touch.SetButton("Fire", true);
    rig.touch.SetButton("Crouch", true);
    rig.touch.SetButton("Jump", true);
    rig.Frame();
    // Shows that the flags were raised while the player was there; without this the later checks
    // of released flags would prove nothing.
    ASSERT_TRUE(rig.record.fireHold && rig.record.jumpPress && rig.record.crouchHold);
    c.leave(rig);
    rig.Frame();  // a removed player goes at the end of this frame

    // Changed after that frame and not sooner, because a player being removed is still there
    // during it and the bridge could read the new input. From here the stick and Crouch disagree
    // with the record, which shows that the old values are held.
    rig.touch.SetAxis("Joystick Move Y", -1.0f);
    rig.touch.SetButton("Crouch", false);
    rig.touch.SetButton("Reload", true);
    for (int i = 0; i < 3; ++i) rig.Frame();
    EXPECT_FALSE(rig.record.fireHold);
    EXPECT_FALSE(rig.record.jumpPress) << "a press is over after its frame";
    EXPECT_FALSE(rig.record.reloadPress) << "nothing new is read";
    EXPECT_EQ(rig.record.moveY, 1.0f);
    EXPECT_TRUE(rig.record.crouchHold);
    EXPECT_TRUE(rig.record.jumpHold);
  }
}

TEST(InputBridge, ABridgeWithoutCameraOrPlayerRunsQuietly) {
  // A bare host is used because BridgeRig would supply both a camera and a player.
  Host host{QuietOptions()};
  auto& bridge = host.world().CreateObject("Bridge").AddComponent<InputControl>();
  host.Service<TouchInput>().SetButton("Fire", true);
  host.RunFrames(3);
  EXPECT_FALSE(bridge.fireHold);
  EXPECT_TRUE(host.log().Lines().empty());
}

// Each direction of the d-pad presses once per push; a push straight across
// to the other side is a press of the new side only.
TEST(InputBridge, TheDpadPressesOncePerPushOfEachDirection) {
  struct Step {
    float x;
    bool rightHold, rightPress, leftHold, leftPress;
  };
  // Going from 1 to 0.5 keeps the hold without a new press. Going from -1 to 1 skips the centre
  // and still presses right. The small push of -0.3 after the rest counts as a press, and pushing
  // on to -1 adds none.
  const std::vector<Step> steps{
      {1.0f, true, true, false, false},   {0.5f, true, false, false, false},
      {-1.0f, false, false, true, true},  {1.0f, true, true, false, false},
      {0.0f, false, false, false, false}, {-0.3f, false, false, true, true},
      {-1.0f, false, false, true, false},
  };
  // One rig serves the whole sequence, since a press is judged against the push of the step
  // before.
  BridgeRig rig;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(::testing::Message() << "step " << i << ": x " << s.x);
    rig.touch.SetAxis("Xbox Dpad X", s.x);
    // Negated, so that a push to the right goes with one down and a push to the left with one up,
    // and the same expected values serve both axes.
    rig.touch.SetAxis("Xbox Dpad Y", -s.x);  // the other axis, the same way
    rig.Frame();
    EXPECT_EQ(rig.record.xboxDpadRightHold, s.rightHold);
    EXPECT_EQ(rig.record.xboxDpadRightPress, s.rightPress);
    EXPECT_EQ(rig.record.xboxDpadLeftHold, s.leftHold);
    EXPECT_EQ(rig.record.xboxDpadLeftPress, s.leftPress);
    EXPECT_EQ(rig.record.xboxDpadDownHold, s.rightHold);
    EXPECT_EQ(rig.record.xboxDpadDownPress, s.rightPress);
    EXPECT_EQ(rig.record.xboxDpadUpHold, s.leftHold);
    EXPECT_EQ(rig.record.xboxDpadUpPress, s.leftPress);
  }
}

TEST(InputBridge, TheScrollWheelIsPassedOn) {
  BridgeRig rig;
  // Neither the sign nor the size may change: a dead zone of 0.2 would turn -0.5 into -0.375.
  rig.touch.SetAxis("Mouse Scroll Wheel", -0.5f);
  rig.Frame();
  EXPECT_EQ(rig.record.mouseWheel, -0.5f);
}

}  // namespace
}  // namespace ds::testing
