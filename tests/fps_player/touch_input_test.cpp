#include "platform/fps/touch_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// What a reader of "Fire" sees each frame, the way the input bridge reads it.
class FireReader : public Component {
 public:
  static constexpr std::string_view kTypeName = "FireReader";
  static void Describe(TypeBuilder<FireReader>&) {}
  void OnFrame() override {
    const TouchInput& touch = host().Service<TouchInput>();
    seen.push_back(std::string(touch.GetButton("Fire") ? "H" : "-") +
                   (touch.GetButtonDown("Fire") ? "D" : "-") +
                   (touch.GetButtonUp("Fire") ? "U" : "-"));
  }
  std::vector<std::string> seen;
};

// Presses "Fire" from inside a frame, before the reader runs.
class FirePresser : public Component {
 public:
  static constexpr std::string_view kTypeName = "FirePresser";
  static void Describe(TypeBuilder<FirePresser>&) {}
  void OnFrame() override {
    if (time().frameCount() == pressFrame) host().Service<TouchInput>().SetButton("Fire", true);
  }
  std::int64_t pressFrame = -1;
};

class TouchInputTest : public ::testing::Test {
 protected:
  Host host{QuietOptions()};
  TouchInput& touch = host.Service<TouchInput>();
  GameObject& rig = host.world().CreateObject("Rig");
};

TEST_F(TouchInputTest, PressAndReleaseBetweenFramesEachLastOneFrame) {
  auto& reader = rig.AddComponent<FireReader>();
  host.RunFrames(1);
  touch.SetButton("Fire", true);
  EXPECT_TRUE(touch.GetButton("Fire")) << "held at once";
  EXPECT_FALSE(touch.GetButtonDown("Fire")) << "the press belongs to the coming frame";
  host.RunFrames(1);
  EXPECT_TRUE(touch.GetButtonDown("Fire")) << "read after the frame it belonged to";
  touch.SetButton("Fire", true);  // still held: no second press
  host.RunFrames(2);
  touch.SetButton("Fire", false);
  host.RunFrames(2);
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"---", "HD-", "H--", "H--", "--U", "---"}));
}

TEST_F(TouchInputTest, ATapBetweenFramesIsBothPressedAndReleasedInTheNextFrame) {
  auto& reader = rig.AddComponent<FireReader>();
  host.RunFrames(1);
  touch.SetButton("Fire", true);
  touch.SetButton("Fire", false);
  host.RunFrames(2);
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"---", "-DU", "---"}));
}

TEST_F(TouchInputTest, APressFromInsideAFrameBelongsToThatFrame) {
  auto& presser = rig.AddComponent<FirePresser>();
  auto& reader = rig.AddComponent<FireReader>();
  presser.pressFrame = 2;
  host.RunFrames(3);
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"---", "HD-", "H--"}));
}

TEST_F(TouchInputTest, AxesKeepProcessedAndRawValuesAndUnknownNamesReadAsRest) {
  touch.SetAxis("Joystick Move X", 0.5f);
  touch.SetAxis("Mouse X", 0.25f, 0.75f);
  touch.SetStickPressed("Move", true);
  EXPECT_EQ(touch.GetAxis("Joystick Move X"), 0.5f);
  EXPECT_EQ(touch.GetAxisRaw("Joystick Move X"), 0.5f);
  EXPECT_EQ(touch.GetAxis("Mouse X"), 0.25f);
  EXPECT_EQ(touch.GetAxisRaw("Mouse X"), 0.75f);
  EXPECT_TRUE(touch.IsStickPressed("Move"));

  EXPECT_EQ(touch.GetAxis("Joystick Look Y"), 0.0f);
  EXPECT_EQ(touch.GetAxisRaw("Joystick Look Y"), 0.0f);
  EXPECT_FALSE(touch.GetButton("Reload"));
  EXPECT_FALSE(touch.GetButtonDown("Reload"));
  EXPECT_FALSE(touch.GetButtonUp("Reload"));
  EXPECT_FALSE(touch.IsStickPressed("Look"));
  touch.SetStickPressed("Move", false);
  EXPECT_FALSE(touch.IsStickPressed("Move"));
}

}  // namespace
}  // namespace ds::testing
