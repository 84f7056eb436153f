#include <gtest/gtest.h>

#include "platform/engine/host.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/fps/touch_input.h"
#include "platform/replay/input_recorder.h"

namespace ds::testing {
namespace {

// A button of the game's own HUD: a tap on it holds Fire on the touch rig,
// as game code answering the player.
struct FireButton : Component {
  static constexpr std::string_view kTypeName = "ReplayTestFireButton";
  static void Describe(TypeBuilder<FireButton>&) {}
  void OnTapped() override { host().Service<TouchInput>().Touch().SetButton("Fire", true); }
  void OnFrame() override { host().Service<TouchInput>().Touch().SetAxis("Mouse X", 0.25f); }
};

std::vector<std::vector<std::string>> Words(const RecordedFrame& frame) {
  std::vector<std::vector<std::string>> out;
  for (const RecordedEvent& e : frame.events) out.push_back(e.words);
  return out;
}

// Only what comes from outside is an input: the tap is, the button the tap
// holds and the axis a frame sets are the game's answers and come again by
// themselves in a replay.
TEST(InputRecorder, RecordsWhatComesFromOutsideAndNotTheGamesAnswers) {
  Host host(HostOptions{.seed = 3, .contentDir = {}, .echoLog = false});
  host.store().SetInt("Cash", 5);
  GameObject& button = host.world().CreateObject("Hud");
  button.AddComponent<FireButton>();
  InputRecorder recorder(host, 3, "0123456789abcdef");

  host.Service<TouchInput>().Device().SetAxis("Mouse Y", 0.5f, 0.75f);
  host.Tap(button);
  host.Frame(0.02f);
  host.Service<TouchInput>().Touch().SetButton("Jump", true);
  host.Frame(0.02f);
  host.Service<TouchInput>().Touch().SetButton("Jump", false);

  const Recording recording = recorder.Finish();
  EXPECT_EQ(recording.seed, 3u);
  EXPECT_EQ(recording.store, (std::vector<PersistentStore::Entry>{{"Cash", 5}}));
  ASSERT_EQ(recording.frames.size(), 2u);
  EXPECT_EQ(recording.frames[0].seconds, 0.02f);
  EXPECT_EQ(Words(recording.frames[0]),
            (std::vector<std::vector<std::string>>{{"device", "axis", "Mouse Y", "0.5", "0.75"},
                                                   {"tap", "Hud"}}));
  EXPECT_EQ(Words(recording.frames[1]),
            (std::vector<std::vector<std::string>>{{"touch", "button", "Jump", "down"}}));
  ASSERT_EQ(recording.endEvents.size(), 1u);
  EXPECT_EQ(recording.endEvents[0].words,
            (std::vector<std::string>{"touch", "button", "Jump", "up"}));
  EXPECT_EQ(recording.frames[1].checksum, WorldChecksum::Of(host));
}

}  // namespace
}  // namespace ds::testing
