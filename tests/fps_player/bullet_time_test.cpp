/*
 * Checks how a player's bullet time bends the clock and how normal speed comes back. Where bullet
 * time is allowed, the player eases the time scale by 3 units per second of scaled frame time, and
 * the physics step and the music's pitch follow. The tests set the scale, pause or hide the player
 * at chosen moments and read all three. A pause comes in two forms, a scale of zero and a separate
 * hold that covers whatever scale is written.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"
#include "platform/fps/mission_hooks.h"
#include "tests/fps_player/player_rig.h"

namespace ds::testing {
namespace {

class BulletTime : public ::testing::Test {
 protected:
  int Plays(const char* clip) {
    const auto& plays = host.Service<AudioSystem>().plays();
    return int(std::count_if(plays.begin(), plays.end(),
                             [&](const PlayRecord& p) { return p.clip == clip; }));
  }
  // Runs frames until bullet time has ended (a minute at most).
  void RunUntilOver() {
    for (int i = 0; i < 60 * 60 && player.bulletTimeActive(); ++i) host.Frame(1.0f / 60.0f);
  }

  Host host{QuietOptions()};
  Clock& clock = host.clock();
  FPSPlayer& player = AddPlayer(host.world().CreateObject("Player"), [](FPSPlayer& p) {
    p.bulletTimeSpeed = 0.35f;
    p.enterBulletTimeSound = "slow in";
    p.exitBulletTimeSound = "slow out";
  });
  AudioSource& music = host.world().CreateObject("Music").AddComponent<AudioSource>();
};

TEST_F(BulletTime, EasesTheTimeScaleDownForItsGameTimeAndBackToExactlyOne) {
  host.RunFrames(1);
  const double started = clock.time();
  player.StartBulletTime(2.0f);
  EXPECT_TRUE(player.bulletTimeActive());

  host.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(clock.timeScale(), 1.0f - 3.0f / 60.0f) << "3 units per second of frame time";
  host.Frame(1.0f / 60.0f);
  // The second frame covers 0.95 / 60 s of game time, so the step is 3 * 0.95 / 60 = 0.0475 and
  // the scale goes from 0.95 to 0.9025, which is 0.95 squared.
  const float second = (1.0f - 3.0f / 60.0f) * (1.0f - 3.0f / 60.0f);
  EXPECT_FLOAT_EQ(clock.timeScale(), second) << "the frame time is itself scaled";

  host.RunSeconds(2.0);
  EXPECT_FLOAT_EQ(clock.timeScale(), 0.35f);
  EXPECT_FLOAT_EQ(clock.fixedDeltaTime(), 0.02f * 0.35f) << "physics steps follow";
  EXPECT_FLOAT_EQ(music.pitch, 0.35f) << "sound follows";
  EXPECT_EQ(Plays("slow in"), 1);

  RunUntilOver();
  const double lasted = clock.time() - started;
  EXPECT_GE(lasted, 2.0) << "counted in game time, not real time";
  // The 0.1 covers the interval between checks and the 0.01 one frame, which at scale 0.35 adds
  // about 0.006 s.
  EXPECT_LT(lasted, 2.0 + 0.1 + 0.01) << "checked every 0.1 s of game time";

  // Every frame must bring the scale closer to 1; the cap of 120 frames ends the loop if it never
  // arrives.
  float previous = clock.timeScale();
  for (int i = 0; i < 120 && clock.timeScale() < 1.0f; ++i) {
    host.Frame(1.0f / 60.0f);
    EXPECT_GT(clock.timeScale(), previous);
    previous = clock.timeScale();
  }
  EXPECT_EQ(clock.timeScale(), 1.0f) << "snapped within 0.05 of normal speed";
  EXPECT_EQ(clock.fixedDeltaTime(), 0.02f);
  EXPECT_EQ(music.pitch, 1.0f);
  host.RunSeconds(1.0);
  EXPECT_EQ(Plays("slow in"), 1);
  EXPECT_EQ(Plays("slow out"), 1);
}

TEST_F(BulletTime, ASecondActivationWhileActiveKeepsTheFirstEnd) {
  const double started = clock.time();
  player.StartBulletTime(1.0f);
  host.RunFrames(10);
  player.StartBulletTime(30.0f);
  RunUntilOver();
  // The first end, 1 s plus up to 0.1 s until the next check, holds; the 30 s asked for later are
  // dropped.
  EXPECT_LT(clock.time() - started, 1.2);
  EXPECT_EQ(Plays("slow in"), 1);

  player.StartBulletTime(0.5f);
  EXPECT_TRUE(player.bulletTimeActive()) << "a new one may start once the first has ended";
}

TEST_F(BulletTime, WhenNotAllowedTheTimeScaleAndSoundsAreLeftAlone) {
  player.allowBulletTime = false;
  clock.SetTimeScale(0.15f);
  player.StartBulletTime(1.0f);
  host.RunSeconds(1.0);
  // The countdown still runs, but at scale 0.15 one real second is only 0.15 s of game time.
  EXPECT_TRUE(player.bulletTimeActive());
  EXPECT_EQ(clock.timeScale(), 0.15f);
  RunUntilOver();
  host.RunSeconds(1.0);
  EXPECT_EQ(clock.timeScale(), 0.15f);
  EXPECT_EQ(Plays("slow in") + Plays("slow out"), 0);
}

TEST_F(BulletTime, AnySlowedScaleCreepsBackToOneButAPauseStays) {
  clock.SetTimeScale(0.15f);  // the last-kill camera
  host.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(clock.timeScale(), 0.15f + 3.0f * 0.15f / 60.0f);
  // At 60 frames per second each frame multiplies the scale by 1.05, so from 0.15 it passes 0.95
  // after about 38 frames and is then snapped to 1.
  host.RunSeconds(10.0);
  EXPECT_EQ(clock.timeScale(), 1.0f);
  EXPECT_EQ(Plays("slow out"), 0) << "the exit sound belongs to a bullet time";

  clock.SetTimeScale(0.96f);
  host.Frame(1.0f / 240.0f);  // a step of 0.012 would leave 0.972
  EXPECT_EQ(clock.timeScale(), 1.0f) << "snapped within 0.05";

  clock.SetTimeScale(0.0f);
  // At scale zero the scaled frame time is zero, so the easing step is too and nothing moves the
  // scale.
  host.RunSeconds(5.0);
  EXPECT_EQ(clock.timeScale(), 0.0f);
}

// The pause control pauses within the player's own frame, before the easing:
// the pause holds at any frame rate, and the bullet time, frozen with the
// world, eases on once the pause ends.
TEST_F(BulletTime, APauseDuringABulletTimeHoldsZeroAndTheEasingGoesOnAfterIt) {
  host.Service<MissionHooks>().requestPause = [this] { clock.SetTimeScale(0.0f); };
  InputRecord& input = host.Service<InputState>().record;
  // At 3 frames per second an unscaled frame would ease by 3 / 3 = 1, the whole range, so a pause
  // overwritten in its own frame would show clearly.
  for (float fps : {3.0f, 60.0f}) {
    SCOPED_TRACE(fps);
    player.StartBulletTime(2.0f);
    host.RunSeconds(0.5, fps);
    const float slowed = clock.timeScale();
    ASSERT_LT(slowed, 1.0f);
    input.pausePress = true;
    host.Frame(1.0f / fps);
    input.pausePress = false;
    EXPECT_EQ(clock.timeScale(), 0.0f);
    host.RunSeconds(5.0, fps);
    EXPECT_EQ(clock.timeScale(), 0.0f);
    EXPECT_TRUE(player.bulletTimeActive()) << "no game time has passed";

    clock.SetTimeScale(1.0f);  // resume
    host.Frame(1.0f / fps);
    EXPECT_LT(clock.timeScale(), 1.0f) << "easing towards the bullet-time speed again";
    RunUntilOver();
    host.RunSeconds(2.0, fps);
    EXPECT_EQ(clock.timeScale(), 1.0f);
  }
}

// The mission's pause holds the world while something else writes the time
// scale every frame (the kill camera's flight): the bullet time waits with
// the world, sounds and physics keep the pitch and step they had, and the
// easing goes on once the pause ends.
TEST_F(BulletTime, UnderThePauseHoldTheScaleStaysZeroWhateverWritesIt) {
  // Uses the hold where the test above writes a zero scale: a zero would be overwritten by the
  // next writer, the hold is not.
  host.Service<MissionHooks>().requestPause = [this] { clock.SetPauseHold(true); };
  InputRecord& input = host.Service<InputState>().record;
  player.StartBulletTime(2.0f);
  host.RunSeconds(0.5);
  const float pitch = music.pitch;
  const float step = clock.fixedDeltaTime();
  ASSERT_LT(pitch, 1.0f);
  input.pausePress = true;
  host.Frame(1.0f / 60.0f);
  input.pausePress = false;
  for (int i = 0; i < 300; ++i) {
    // Written before each frame, so the zero read after it comes from the hold and not from the
    // last value set.
    clock.SetTimeScale(0.15f);  // the kill camera's flight
    host.Frame(1.0f / 60.0f);
    ASSERT_EQ(clock.timeScale(), 0.0f) << "frame " << i;
  }
  EXPECT_TRUE(player.bulletTimeActive()) << "no game time has passed";
  EXPECT_EQ(music.pitch, pitch);
  EXPECT_EQ(clock.fixedDeltaTime(), step);

  // Written while the hold is still on, so the scale is already 1 when the release lets it
  // through.
  clock.SetTimeScale(1.0f);  // the mission's Resume
  clock.SetPauseHold(false);
  host.Frame(1.0f / 60.0f);
  EXPECT_LT(clock.timeScale(), 1.0f) << "easing towards the bullet-time speed again";
  RunUntilOver();
  host.RunSeconds(2.0);
  EXPECT_EQ(clock.timeScale(), 1.0f);
  EXPECT_EQ(music.pitch, 1.0f);
}

// Hidden under the pause hold, the player leaves normal speed to come back
// when the hold ends, not its own slow motion.
TEST_F(BulletTime, HidingThePlayerUnderThePauseHoldLeavesNormalSpeedForAfterIt) {
  player.StartBulletTime(5.0f);
  host.RunSeconds(1.0);
  ASSERT_LT(clock.timeScale(), 1.0f);
  clock.SetPauseHold(true);
  player.gameObject().SetActive(false);
  EXPECT_EQ(clock.timeScale(), 0.0f);
  EXPECT_EQ(clock.fixedDeltaTime(), 0.02f);
  clock.SetPauseHold(false);
  EXPECT_EQ(clock.timeScale(), 1.0f);
}

TEST_F(BulletTime, HidingThePlayerWhilePausedKeepsThePause) {
  player.StartBulletTime(5.0f);
  host.RunSeconds(1.0);
  // Here the zero is the scale itself, with no hold: hiding the player must not replace it with 1,
  // though step and pitch do go back.
  clock.SetTimeScale(0.0f);
  player.gameObject().SetActive(false);
  EXPECT_EQ(clock.timeScale(), 0.0f);
  EXPECT_EQ(clock.fixedDeltaTime(), 0.02f) << "physics and sound are back to normal";
  EXPECT_EQ(music.pitch, 1.0f);
}

TEST_F(BulletTime, HidingThePlayerMidwayRestoresNormalSpeed) {
  player.StartBulletTime(5.0f);
  host.RunSeconds(1.0);
  ASSERT_LT(clock.timeScale(), 1.0f);
  player.gameObject().SetActive(false);
  // The checks run no frame first, so the restore must happen as the player is hidden and not be
  // eased in.
  EXPECT_EQ(clock.timeScale(), 1.0f);
  EXPECT_EQ(clock.fixedDeltaTime(), 0.02f);
  EXPECT_FALSE(player.bulletTimeActive());
}

}  // namespace
}  // namespace ds::testing
