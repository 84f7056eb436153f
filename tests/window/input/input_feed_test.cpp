/*
 * Checks how holds, axes and sticks given to an InputFeed show up in the two sources of
 * TouchInput. What a device sends reaches both sources, what a finger sends only the touch one.
 * Each test drives the feed as a window would, then reads both sides to see that neither disturbs
 * the other.
 */
#include "platform/window/input/input_feed.h"

#include <gtest/gtest.h>

#include "platform/engine/host.h"

namespace ds {
namespace {

using From = InputFeed::From;

// The two sources of the touch-controls layer, as a window feeds them.
class InputFeedTest : public ::testing::Test {
 protected:
  // Declared in the order of use: the feed refers to the input, which is a service of the host.
  Host host_;
  TouchInput& input_ = host_.Service<TouchInput>();
  InputFeed feed_{input_};
};

TEST_F(InputFeedTest, DevicesReachBothSourcesAndFingersOnlyTheRig) {
  feed_.Hold("Forward", From::kDevice);
  feed_.Hold("Fire", From::kFinger);
  EXPECT_TRUE(input_.Device().GetButton("Forward"));
  EXPECT_TRUE(input_.Touch().GetButton("Forward")) << "a key walks with the rig shown";
  EXPECT_FALSE(input_.Device().GetButton("Fire"));
  EXPECT_TRUE(input_.Touch().GetButton("Fire"));
}

TEST_F(InputFeedTest, AButtonIsHeldWhileAnythingHoldsIt) {
  feed_.Hold("Crouch", From::kDevice);  // C
  feed_.Hold("Crouch", From::kDevice);  // Ctrl
  feed_.Hold("Crouch", From::kFinger);
  // Two device holds need two let-goes: after this one the device source still has one, after the
  // next none, while the touch source keeps the finger's.
  feed_.Let("Crouch", From::kDevice);
  EXPECT_TRUE(input_.Device().GetButton("Crouch"));
  feed_.Let("Crouch", From::kDevice);
  EXPECT_FALSE(input_.Device().GetButton("Crouch"));
  EXPECT_TRUE(input_.Touch().GetButton("Crouch")) << "the finger still holds it";
  feed_.Let("Crouch", From::kFinger);
  feed_.Let("Crouch", From::kFinger);  // one let-go too many holds nothing later
  // Were the extra let-go counted, the finger's holds would stand at -1 and this one would only
  // bring them back to 0.
  feed_.Hold("Crouch", From::kFinger);
  EXPECT_TRUE(input_.Touch().GetButton("Crouch"));
  feed_.Let("Crouch", From::kFinger);
  EXPECT_FALSE(input_.Touch().GetButton("Crouch"));
}

TEST_F(InputFeedTest, AKeyTappedBetweenFramesIsPressedAndReleasedInTheNextFrame) {
  feed_.Hold("Reload", From::kDevice);
  feed_.Let("Reload", From::kDevice);
  // Both calls came before the frame, so a feed that kept only the latest state would show no
  // press at all.
  host_.RunFrames(1);
  EXPECT_TRUE(input_.Device().GetButtonDown("Reload"));
  EXPECT_TRUE(input_.Device().GetButtonUp("Reload"));
}

TEST_F(InputFeedTest, AFingerOnAStickOutweighsTheGamepadUntilItLifts) {
  feed_.SetAxis("Joystick Move Y", 0.5f, From::kDevice);
  feed_.SetAxis("Joystick Move Y", -1.0f, From::kFinger);
  feed_.SetStick("Joystick Move", true, From::kFinger);
  feed_.Flush();
  EXPECT_EQ(input_.Device().GetAxis("Joystick Move Y"), 0.5f);
  EXPECT_EQ(input_.Touch().GetAxis("Joystick Move Y"), -1.0f);
  EXPECT_FALSE(input_.Device().IsStickPressed("Joystick Move"));
  EXPECT_TRUE(input_.Touch().IsStickPressed("Joystick Move"));

  // With the finger's value gone, the touch source falls back to the 0.5 the device still holds,
  // not to 0.
  feed_.LetAxis("Joystick Move Y");
  feed_.SetStick("Joystick Move", false, From::kFinger);
  feed_.Flush();
  EXPECT_EQ(input_.Touch().GetAxis("Joystick Move Y"), 0.5f);
  EXPECT_FALSE(input_.Touch().IsStickPressed("Joystick Move"));
}

}  // namespace
}  // namespace ds
