#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine/named_calls.h"
#include "platform/fps/input_state.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

// Pause and time-over stop the world, and it stays stopped exactly until
// Resume or a revive: at a low frame rate and a high one, and whichever of the
// player and the mission runs first in a frame. The player's bullet time eases
// the time scale every frame, so this is where a pause would creep back up.
struct HoldCase {
  const char* name;
  float fps;
  bool playerFirst;
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class TimeHold : public MissionTest, public ::testing::WithParamInterface<HoldCase> {
 protected:
  TimeHold() {
    if (!GetParam().playerFirst) return;
    // The player object moved to the front of the scene starts, and so runs
    // each frame, before the mission controller.
    const auto player = scene.find("  - name: Player\n");
    const std::string block = scene.substr(player);
    std::string text = scene.substr(0, player);
    SetScene(Edited(text, "  - name: Mission\n", block + "  - name: Mission\n"));
  }

  // Chapter 2, level 0: a minute on the clock and no intro.
  GamePlay& Play() {
    GamePlay& mission = Start(2, 0);
    mission.StartGame();
    Run(1.0);
    return mission;
  }
  void Frame() { host.Frame(1.0f / GetParam().fps); }
  void Run(double seconds) { host.RunSeconds(seconds, GetParam().fps); }
  std::string Clock() { return Component<Text>("Hud/Timer").text; }
  float Scale() { return host.clock().timeScale(); }
};

// The player's pause control, as the input bridge reports a tap on it: the
// press lasts one frame.
TEST_P(TimeHold, ThePauseControlHoldsTheWorldUntilResume) {
  GamePlay& mission = Play();
  mission.DelayComplete(0.5f);
  InputRecord& input = host.Service<InputState>().record;
  input.pausePress = true;
  Frame();
  input.pausePress = false;
  ASSERT_TRUE(Shown("Dialogs/Pause"));
  EXPECT_EQ(Scale(), 0.0f) << "in the frame of the press";
  const std::string clock = Clock();
  const float left = mission.totaltime;

  Run(5.0);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(mission.totaltime, left) << "the mission clock stands";
  EXPECT_EQ(Clock(), clock);
  EXPECT_FALSE(Shown("Dialogs/LevelComplete")) << "the delayed call waits";

  mission.Resume();
  EXPECT_EQ(Scale(), 1.0f);
  Run(1.0);
  EXPECT_TRUE(Shown("Dialogs/LevelComplete"));
  EXPECT_LT(mission.totaltime, left);
}

TEST_P(TimeHold, TimeOverHoldsTheWorldUntilARevive) {
  GamePlay& mission = Play();
  mission.DelayComplete(0.5f);
  mission.totaltime = 0.001f;
  Frame();
  ASSERT_TRUE(Shown("Dialogs/TimeOver"));
  EXPECT_EQ(Scale(), 0.0f) << "in the frame the clock ran out";

  Run(5.0);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(Clock(), "00 : 00");
  EXPECT_FALSE(Shown("Dialogs/LevelComplete")) << "the delayed call waits";

  mission.Revive();
  EXPECT_EQ(Scale(), 1.0f);
  Run(1.0);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(Shown("Dialogs/LevelComplete"));
}

// The pause control still works behind the time-over dialog; resuming that
// pause ends the pause only.
TEST_P(TimeHold, ResumingAPauseBehindTimeOverKeepsTheWorldStoppedAndSilent) {
  GamePlay& mission = Play();
  mission.totaltime = 0.001f;
  Frame();
  ASSERT_TRUE(Shown("Dialogs/TimeOver"));
  mission.Pause();
  mission.Resume();
  EXPECT_FALSE(Shown("Dialogs/Pause"));
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(host.Service<AudioSystem>().paused());
  const double stopped = host.clock().time();
  Run(2.0);
  EXPECT_EQ(host.clock().time(), stopped);
  EXPECT_TRUE(Shown("Dialogs/TimeOver"));
}

// The start button writes normal speed, but a pause taken behind the
// objective dialog holds until Resume; leaving the mission from a pause gives
// the next scene a running world at once.
class LeavingAPause : public MissionTest {};

TEST_F(LeavingAPause, StartWaitsForResumeAndLeavingLetsGoAtOnce) {
  GamePlay& mission = Start(2, 0);
  mission.Pause();
  mission.StartGame();
  EXPECT_EQ(host.clock().timeScale(), 0.0f);
  RunSeconds(1.0);
  EXPECT_EQ(host.clock().timeScale(), 0.0f);
  mission.Resume();
  EXPECT_EQ(host.clock().timeScale(), 1.0f);

  for (const char* leave : {"Restart", "MainMenu", "Next_Level"}) {
    SCOPED_TRACE(leave);
    GamePlay& again = Start(2, 0);
    again.StartGame();
    again.Pause();
    host.clock().SetTimeScale(0.15f);  // the kill camera wrote meanwhile
    CallOperation(again, leave);
    EXPECT_FALSE(host.clock().pauseHeld());
    EXPECT_EQ(host.clock().timeScale(), 1.0f);
    host.Frame(kFrame);  // the switch, if the operation asked for one
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeHold,
                         ::testing::Values(HoldCase{"ThreeFpsMissionFirst", 3.0f, false},
                                           HoldCase{"ThreeFpsPlayerFirst", 3.0f, true},
                                           HoldCase{"SixtyFpsMissionFirst", 60.0f, false},
                                           HoldCase{"SixtyFpsPlayerFirst", 60.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ds::testing
