/*
 * Checks how key changes made between frames look to code that reads them during a frame. The
 * fixture adds a frame task that stores the state of Escape in seen, and Frame() runs one frame
 * and returns what the task stored. A test calls SetKey, then Frame(), and compares the three
 * flags.
 */
#include <gtest/gtest.h>

#include "platform/app/keyboard.h"
#include "platform/engine/host.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// What a reader inside a frame sees: held, down this frame, up this frame.
struct Seen {
  bool held = false;
  bool down = false;
  bool up = false;
  bool operator==(const Seen&) const = default;
};

class KeyboardLayer : public ::testing::Test {
 protected:
  KeyboardLayer() {
    // A frame task runs after the every-frame calls, where a component reads.
    host.AddFrameTask([this] {
      // The flags are read here because down and up hold for a single frame.
      seen = {keyboard.GetKey("Escape"), keyboard.GetKeyDown("Escape"),
              keyboard.GetKeyUp("Escape")};
    });
  }
  Seen Frame() {
    host.Frame(1.0f / 60.0f);
    return seen;
  }

  Host host{QuietOptions()};
  Keyboard& keyboard = host.Service<Keyboard>();
  Seen seen;
};

TEST_F(KeyboardLayer, AKeyPressedBetweenFramesIsDownForTheNextFrameOnly) {
  keyboard.SetKey("Escape", true);
  EXPECT_EQ(Frame(), (Seen{true, true, false}));
  EXPECT_EQ(Frame(), (Seen{true, false, false}));
  keyboard.SetKey("Escape", false);
  EXPECT_EQ(Frame(), (Seen{false, false, true}));
  EXPECT_EQ(Frame(), (Seen{false, false, false}));
}

TEST_F(KeyboardLayer, AKeyTappedBeforeAFrameSeesItIsDownAndUpButNotHeld) {
  keyboard.SetKey("Escape", true);
  keyboard.SetKey("Escape", false);
  // Both edges are reported although the key is already up again, so a quick tap between two
  // frames is not lost.
  EXPECT_EQ(Frame(), (Seen{false, true, true}));
  EXPECT_EQ(Frame(), (Seen{false, false, false}));
}

TEST_F(KeyboardLayer, KeysAreApartAndNamesThatAreNoKeyAreIgnored) {
  keyboard.SetKey("Delete", true);
  keyboard.SetKey("Escap", true);
  // Seen follows Escape alone, so neither Delete nor the misspelt name may show up in it.
  EXPECT_EQ(Frame(), (Seen{false, false, false}));
  EXPECT_TRUE(keyboard.GetKey("Delete"));
  EXPECT_FALSE(keyboard.GetKey("Escap"));
  for (const char* key : {"Escape", "Delete", "A", "Z", "Alpha0", "Alpha9", "F1", "F12"}) {
    EXPECT_TRUE(Keyboard::IsKeyName(key)) << key;
  }
  // Alpha10 and F13 lie just past the ends of their ranges, and escape differs from a key name by
  // case alone.
  for (const char* key : {"", "escape", "Alpha10", "F13", "AA"}) {
    EXPECT_FALSE(Keyboard::IsKeyName(key)) << key;
  }
}

}  // namespace
}  // namespace ds::testing
