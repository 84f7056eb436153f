/*
 * Loads the Hud scene and plays it through one run of frames, taps and stick input, checking the
 * input record and the canvas objects as it goes. The steps build on each other: the enemy ahead
 * tints the reticle, the tap on the auto button turns that aim into fire, and the stick then
 * brings sprint and the spread crosshair. The log must still be empty at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/controls_types.h"
#include "controls/input_control.h"
#include "controls/run_control.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/fps/input_state.h"
#include "platform/fps/touch_input.h"
#include "platform/platform_types.h"
#include "platform/ui/image.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// data/scenes/Hud.yaml sets the fields by name and binds the operations to
// buttons, so a renamed field or operation, or wiring a level designer could
// not write, fails here.
TEST(HudScene, TheControlsWorkAsAMissionSceneWiresThem) {
  RegisterPlatformTypes();
  RegisterControlsTypes();
  Host host{QuietOptions(DS_TEST_DATA_DIR)};
  std::vector<LoadError> errors;
  ASSERT_TRUE(host.scenes().LoadSceneNow("Hud", &errors))
      << (errors.empty() ? "" : errors.front().ToString());
  World& world = host.world();
  auto object = [&](const char* path) -> GameObject& { return *world.FindByPath(path); };
  TouchInput& touch = host.Service<TouchInput>();
  const InputRecord& record = host.Service<InputState>().record;
  host.RunFrames(2);
  EXPECT_EQ(record.deadzone, 0.25f);
  EXPECT_EQ(object("Canvas/Crosshair/Upper").GetComponent<Image>()->color, (Color{1, 0, 0, 1}))
      << "the enemy ahead tints the reticle";
  // Checked before the tap, so the fire seen afterwards comes from auto-fire and not from the aim
  // alone.
  EXPECT_FALSE(record.fireHold);

  host.Tap(object("Canvas/AutoButton"));
  host.RunFrames(1);
  EXPECT_TRUE(record.fireHold) << "auto-fire on, aimed at the enemy";
  EXPECT_TRUE(object("Canvas/AutoOn").activeSelf());
  EXPECT_EQ(object("Canvas/AutoButton").GetComponent<Image>()->sprite, "auto-on");

  touch.SetStickPressed("MoveJoystick", true);
  touch.SetAxis("Joystick Move Y", 1.0f);
  host.RunSeconds(0.6);
  EXPECT_TRUE(record.sprintHold);
  EXPECT_EQ(object("Canvas/Crosshair/Upper").transform().localPosition().y, 100.0f)
      << "walking spreads the crosshair";

  host.Tap(object("Canvas/Difficulty/Hard"));
  EXPECT_TRUE(object("Canvas/Difficulty/Hard/Mark").activeSelf());
  EXPECT_FALSE(object("Canvas/Difficulty/Easy/Mark").activeSelf());
  // The message is evaluated just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(host.log().Lines().empty()) << host.log().Lines().front();
}

}  // namespace
}  // namespace ds::testing
