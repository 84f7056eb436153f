/*
 * Steps a host frame by frame and checks in which frame a button press or release is seen, what
 * axes read back, and whether the touch source or the device source answers. A probe component
 * writes one short string per frame, and the tests change input between or inside frames and
 * compare the list of strings. TouchRig components on separate objects decide which source is
 * read. The last test checks the other direction, where axis values move a knob on screen.
 */
#include "platform/fps/touch_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/fps/touch_rig.h"
#include "platform/ui/rect_transform.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// What a reader of "Fire" sees each frame, the way the input bridge reads it.
class FireReader : public Component {
 public:
  static constexpr std::string_view kTypeName = "FireReader";
  static void Describe(TypeBuilder<FireReader>&) {}
  // Adds three characters per frame: held, went down, went up, with a dash for each flag that is
  // not set. "HD-" is the first frame of a hold and "--U" the frame of its release.
  void OnFrame() override {
    const TouchInput& touch = host().Service<TouchInput>();
    // The first piece is made a std::string because two string literals cannot be joined with +.
    seen.push_back(std::string(touch.GetButton("Fire") ? "H" : "-") +
                   (touch.GetButtonDown("Fire") ? "D" : "-") +
                   (touch.GetButtonUp("Fire") ? "U" : "-"));
  }
  // One entry for each frame run since the component was added, oldest first.
  std::vector<std::string> seen;
};

// Presses "Fire" from inside a frame, before the reader runs.
class FirePresser : public Component {
 public:
  static constexpr std::string_view kTypeName = "FirePresser";
  static void Describe(TypeBuilder<FirePresser>&) {}
  void OnFrame() override {
    // Compares for equality, so the press is made in one frame only and later frames show a plain
    // hold.
    if (time().frameCount() == pressFrame) host().Service<TouchInput>().SetButton("Fire", true);
  }
  // Frames count up from 1, so -1 matches none and the component does nothing until a test sets
  // it.
  std::int64_t pressFrame = -1;
};

// The touch and rig references point into host, so host has to stay declared before them: members
// are initialised in that order.
class TouchInputTest : public ::testing::Test {
 protected:
  Host host{QuietOptions()};
  TouchInput& touch = host.Service<TouchInput>();
  GameObject& rig = host.world().CreateObject("Rig");
};

// Frame 1 sees nothing, the press shows in frame 2, frames 3 and 4 are a plain hold although the
// button was set again, the release shows in frame 5, and frame 6 is at rest.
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

// The button is already up when the frame reads it, so the held flag is off, yet both edges are
// kept. Otherwise a tap shorter than a frame would be lost.
TEST_F(TouchInputTest, ATapBetweenFramesIsBothPressedAndReleasedInTheNextFrame) {
  auto& reader = rig.AddComponent<FireReader>();
  host.RunFrames(1);
  touch.SetButton("Fire", true);
  touch.SetButton("Fire", false);
  host.RunFrames(2);
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"---", "-DU", "---"}));
}

TEST_F(TouchInputTest, APressFromInsideAFrameBelongsToThatFrame) {
  // Added before the reader on purpose: the press must be made by the time the reader runs in the
  // same frame.
  auto& presser = rig.AddComponent<FirePresser>();
  auto& reader = rig.AddComponent<FireReader>();
  presser.pressFrame = 2;
  host.RunFrames(3);
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"---", "HD-", "H--"}));
}

TEST_F(TouchInputTest, AxesKeepProcessedAndRawValuesAndUnknownNamesReadAsRest) {
  // With one value the processed and raw readings are the same; with two, the processed value
  // comes first and the raw one second.
  touch.SetAxis("Joystick Move X", 0.5f);
  touch.SetAxis("Mouse X", 0.25f, 0.75f);
  touch.SetStickPressed("Move", true);
  // Exact comparison works here because 0.5, 0.25 and 0.75 have exact float forms.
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

// Which source answers, told by a "Fire" held only on the device and a
// "Mouse X" moved only on the rig.
std::string Answering(const TouchInput& touch) {
  const bool device = touch.GetButton("Fire");
  const bool rig = touch.GetAxis("Mouse X") != 0.0f;
  // Equal flags mean either that both sources leak through at once or that nothing answers; both
  // get a text that matches neither expected name.
  return device == rig ? "both or neither" : device ? "device" : "rig";
}

TEST_F(TouchInputTest, ReadsAnswerFromTheRigOnlyWhileOneIsLive) {
  // Each source is written directly, whichever one is being read. The values are set once and must
  // survive every switch below, and until the final destroy no frame is run, so a switch has to
  // show at the next read.
  touch.Device().SetButton("Fire", true);
  touch.Touch().SetAxis("Mouse X", 0.5f);
  EXPECT_EQ(Answering(touch), "device") << "no rig in the scene";

  GameObject& canvas = host.world().CreateObject("Canvas");
  // Hides the fixture's own rig object for the rest of this test.
  auto& rig = canvas.AddComponent<TouchRig>();
  EXPECT_EQ(Answering(touch), "rig");
  canvas.SetActive(false);
  EXPECT_EQ(Answering(touch), "device") << "the canvas hidden";
  canvas.SetActive(true);
  rig.SetEnabled(false);
  EXPECT_EQ(Answering(touch), "device") << "the rig switched off";
  rig.SetEnabled(true);

  GameObject& menu = host.world().CreateObject("Menu");
  menu.SetActive(false);
  // Only the parent is hidden. Showing the menu later is enough to make this rig live.
  GameObject& spare = host.world().CreateObject("Spare", &menu);
  spare.AddComponent<TouchRig>();
  EXPECT_EQ(Answering(touch), "rig");
  canvas.SetActive(false);
  EXPECT_EQ(Answering(touch), "device") << "a rig under a hidden parent is not live";
  menu.SetActive(true);
  EXPECT_EQ(Answering(touch), "rig") << "the other rig is shown";
  host.world().Destroy(menu);
  // The frame lets the destroy take effect before the read, whether objects go at once or at the
  // end of a frame.
  host.RunFrames(1);
  EXPECT_EQ(Answering(touch), "device") << "the last live rig destroyed";
}

// Keys held on the device stay held while the rig is shown; each source's
// presses and releases keep the frames they were made in.
TEST_F(TouchInputTest, EachSourceKeepsItsOwnPressesAndReleases) {
  auto& reader = rig.AddComponent<FireReader>();
  GameObject& canvas = host.world().CreateObject("Canvas");
  canvas.AddComponent<TouchRig>();
  host.RunFrames(1);
  touch.Device().SetButton("Fire", true);  // not read: the rig is shown
  host.RunFrames(1);
  touch.Touch().SetButton("Fire", true);
  host.RunFrames(1);
  // Released just before the touch source stops being read, so its release never reaches the
  // reader.
  touch.Touch().SetButton("Fire", false);
  canvas.SetActive(false);  // the device's key, held since frame 2, reads again
  host.RunFrames(2);
  touch.SetButton("Fire", false);  // the source being read: the device
  host.RunFrames(1);
  // Frame 2 hides the device's press, frame 3 shows the touch press, and frames 4 and 5 show the
  // device's key as a plain hold, because its press belonged to frame 2. Only the device's release
  // in frame 6 gives a "U".
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"---", "---", "HD-", "H--", "H--", "--U"}));
  EXPECT_FALSE(touch.Touch().GetButton("Fire"));
}

// The on-screen sticks' knobs show where the finger holds them; a stick
// without a knob, or without a size, is left alone.
TEST_F(TouchInputTest, EachStickKnobSitsAtTheStickAxesTimesItsRadius) {
  GameObject& canvas = host.world().CreateObject("Controls");
  canvas.AddComponent<TouchRig>();
  GameObject& move = host.world().CreateObject("MoveStick", &canvas);
  move.AddComponent<RectTransform>().sizeDelta = {340.0f, 300.0f};
  GameObject& knob = host.world().CreateObject("Knob", &move);
  RectTransform& place = knob.AddComponent<RectTransform>();
  // Has a size but no knob child, and gets an axis value below, so the frame must pass over it
  // without trouble.
  GameObject& look = host.world().CreateObject("LookStick", &canvas);
  look.AddComponent<RectTransform>().sizeDelta = {320.0f, 320.0f};

  touch.Touch().SetAxis("Joystick Move X", 0.5f);
  touch.Touch().SetAxis("Joystick Move Y", -1.0f);
  touch.Touch().SetAxis("Joystick Look X", 1.0f);
  host.RunFrames(1);
  // The shorter side is 300, so the radius is 150: 0.5 * 150 = 75 across and -1 * 150 = -150 down.
  EXPECT_EQ(place.anchoredPosition, glm::vec2(75.0f, -150.0f)) << "half the shorter side";

  touch.Touch().SetAxis("Joystick Move X", 0.0f);
  touch.Touch().SetAxis("Joystick Move Y", 0.0f);
  host.RunFrames(1);
  EXPECT_EQ(place.anchoredPosition, glm::vec2(0.0f)) << "centred at rest";
}

}  // namespace
}  // namespace ds::testing
