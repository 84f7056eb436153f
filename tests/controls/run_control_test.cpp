#include <gtest/gtest.h>

#include <vector>

#include "controls/run_control.h"
#include "tests/controls/bridge_rig.h"

namespace ds::testing {
namespace {

// Keeps what the physics steps and frame calls of each frame read of the
// sprint flag (its last value in each).
class SprintReader : public Component {
 public:
  static constexpr std::string_view kTypeName = "TestSprintReader";
  static void Describe(TypeBuilder<SprintReader>&) {}
  void OnPhysicsStep() override { step = host().Service<InputState>().record.sprintHold; }
  void OnFrame() override { frame = host().Service<InputState>().record.sprintHold; }
  bool step = false, frame = false;
};

// Auto-sprint on the move stick, started before the player's bridge (as a
// canvas listed first in a scene would be), so start order alone would let
// the bridge's refresh undo it.
struct SprintRig {
  static constexpr float kFrame = 0.125f;  // exact in binary: four frames make the threshold

  SprintRig() {
    GameObject& stick = rig.host.world().CreateObject("MoveStick");
    stick.SetActive(false);
    run = &stick.AddComponent<RunControl>();
    run->_TouchJoystick = "MoveJoystick";
    run->Walk_Threshold = 0.5f;
    run->InputComponent = rig.bridge;
    reader = &stick.AddComponent<SprintReader>();
    rig.bridge->SetEnabled(false);
    stick.SetActive(true);
    rig.Frame(kFrame);
    rig.bridge->SetEnabled(true);
    rig.Frame(kFrame);
  }
  void Hold(bool pressed, int frames) {
    rig.touch.SetStickPressed("MoveJoystick", pressed);
    for (int i = 0; i < frames; ++i) rig.Frame(kFrame);
  }
  bool Sprinting() const {
    return rig.record.sprintHold && rig.bridge->sprintHold && reader->step && reader->frame;
  }

  BridgeRig rig;
  Host& host = rig.host;
  RunControl* run = nullptr;
  SprintReader* reader = nullptr;
};

TEST(AutoSprint, SprintsOnceTheStickIsHeldLongEnoughAndStopsTheMomentItIsLet) {
  SprintRig s;
  s.Hold(true, 3);
  EXPECT_FALSE(s.rig.record.sprintHold) << "0.375 s of 0.5";
  s.Hold(true, 1);
  EXPECT_TRUE(s.Sprinting()) << "the physics steps and frame calls of the frame see it";
  s.Hold(true, 5);
  EXPECT_TRUE(s.Sprinting());

  s.Hold(false, 1);
  EXPECT_EQ(s.run->timer, 0.0f);
  EXPECT_FALSE(s.rig.record.sprintHold);
  s.Hold(true, 3);
  EXPECT_FALSE(s.rig.record.sprintHold) << "a new hold counts from nothing";
  s.Hold(true, 1);
  EXPECT_TRUE(s.Sprinting());
}

TEST(AutoSprint, CountsGameTimeSoAPauseHoldsTheCount) {
  SprintRig s;
  s.Hold(true, 2);
  s.host.clock().SetTimeScale(0.0f);
  s.Hold(true, 10);
  EXPECT_EQ(s.run->timer, 0.25f);
  EXPECT_FALSE(s.rig.record.sprintHold);
}

TEST(AutoSprint, WithoutItsBridgeSaysSoOnceAndRunsOn) {
  Host host{QuietOptions()};
  auto& run = host.world().CreateObject("MoveStick").AddComponent<RunControl>();
  host.Service<TouchInput>().SetStickPressed(run._TouchJoystick, true);
  host.RunFrames(5);
  EXPECT_EQ(host.log().Lines().size(), 1u);
  EXPECT_TRUE(host.log().Contains("'InputComponent' was never set"));
}

}  // namespace
}  // namespace ds::testing
