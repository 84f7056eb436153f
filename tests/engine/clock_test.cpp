/*
 * Drives game time, physics steps, pauses and random numbers through hosts and bare clocks with
 * chosen frame lengths. Small components record what they see in their callbacks, and the tests
 * compare that with the clock. Game time is the clamped frame time multiplied by the time scale;
 * physics steps and delayed calls follow it, so both stop at scale zero or under a pause hold. The
 * last part plays a seeded host twice to show that a run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_manager.h"
#include "tests/engine/recorder.h"
#include "tests/engine/timed.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

// Records the delta time as seen from inside a physics step, where it differs from the value seen
// outside.
class StepCounter : public Component {
 public:
  static constexpr std::string_view kTypeName = "StepCounter";
  static void Describe(TypeBuilder<StepCounter>&) {}
  int steps = 0;
  float stepDelta = 0.0f;
  void OnPhysicsStep() override {
    ++steps;
    stepDelta = time().deltaTime();
  }
};

// The expected steps are seconds times timeScale divided by a fixed step of 0.02 s: 1.5 s at scale
// 2 is 3 s of game time, hence 150 steps. The frame rate must not change the total; at 20 fps a
// frame covers 2.5 steps, and the remainder carries over to the next.
struct StepCase {
  float timeScale;
  float fps;
  double seconds;
  int steps;
};

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, FollowGameTime) {
  Host host(QuietHost());
  auto& counter = host.world().CreateObject("O").AddComponent<StepCounter>();
  host.clock().SetTimeScale(GetParam().timeScale);
  host.RunSeconds(GetParam().seconds, GetParam().fps);
  EXPECT_EQ(counter.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSteps,
    ::testing::Values(StepCase{1.0f, 60.0f, 1.0, 50},
                      StepCase{1.0f, 20.0f, 1.0, 50},  // 2 or 3 a frame
                      StepCase{0.5f, 60.0f, 1.0, 25}, StepCase{0.0f, 60.0f, 5.0, 0},
                      StepCase{2.0f, 30.0f, 1.5, 150}),
    [](const auto& info) {
      const StepCase& c = info.param;
      // The scale is turned into a whole percentage, so 0.5 reads as 50 and the name needs no
      // decimal point.
      return CaseName(info.index, "scale " + std::to_string(static_cast<int>(c.timeScale * 100)) +
                                      " percent at " + std::to_string(static_cast<int>(c.fps)) +
                                      " fps");
    });

TEST(Clock, FrameTimeReadsAsThePhysicsStepInsidePhysicsCallbacks) {
  Host host(QuietHost());
  auto& counter = host.world().CreateObject("O").AddComponent<StepCounter>();
  host.clock().SetFixedDeltaTime(0.01f);
  // Each 0.05 s frame holds five steps of 0.01 s, which makes 50 over ten frames. Once the frame
  // is over, deltaTime reads as the frame's length again.
  host.RunFrames(10, 0.05f);
  EXPECT_FLOAT_EQ(counter.stepDelta, 0.01f);
  EXPECT_FLOAT_EQ(host.clock().deltaTime(), 0.05f);
  EXPECT_EQ(counter.steps, 50);
}

TEST(Clock, TimeScaleZeroStopsGameTimeButNotRealTime) {
  Clock clock;
  clock.BeginFrame(0.1f);
  clock.SetTimeScale(0.0f);
  clock.BeginFrame(0.1f);
  clock.BeginFrame(0.1f);
  // Only the first frame ran at scale 1, so game time stays at that one frame. The comparison uses
  // 0.1f because the clock was fed a float, which differs from the double 0.1.
  EXPECT_DOUBLE_EQ(clock.time(), 0.1f);
  EXPECT_NEAR(clock.realtime(), 0.3, 1e-6);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.1f);
  EXPECT_EQ(clock.frameCount(), 3);
}

TEST(Clock, ClampsLongFramesAndRefusesBadScales) {
  Clock clock;
  clock.SetMaximumDeltaTime(0.25f);
  clock.SetTimeScale(2.0f);
  clock.BeginFrame(3.0f);
  // The clamp comes before the scale: 3 s is cut to 0.25 s and then doubled to 0.5 s. The unscaled
  // delta keeps the full 3 s.
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.5f) << "a hitch moves the game by at most the maximum";
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 3.0f);
  // A negative, NaN or infinite scale is ignored and the previous one stays in force.
  for (float bad :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    clock.SetTimeScale(bad);
    EXPECT_FLOAT_EQ(clock.timeScale(), 2.0f);
  }
}

// Something writes the time scale every frame under a pause, as the kill
// camera's flight does: the world still stands, and the last write comes back
// when the hold ends.
class ScaleWriter : public Component {
 public:
  static constexpr std::string_view kTypeName = "ScaleWriter";
  static void Describe(TypeBuilder<ScaleWriter>&) {}
  float writes = 0.4f;
  void OnFrame() override { host().clock().SetTimeScale(writes); }
};

TEST(PauseHold, StandsTheWorldStillWhateverWritesTheScaleAndGivesBackTheLastWrite) {
  Host host(QuietHost());
  GameObject& object = host.world().CreateObject("O");
  auto& counter = object.AddComponent<StepCounter>();
  auto& writer = object.AddComponent<ScaleWriter>();
  auto& timed = object.AddComponent<Timed>();
  // Run before the hold is taken, so that the writer has already set 0.4 and the step count is no
  // longer at its start.
  host.RunFrames(10, 0.05f);
  timed.Invoke("Tick", 0.1);
  const double before = host.clock().time();
  const int steps = counter.steps;

  host.clock().SetPauseHold(true);
  host.clock().SetPauseHold(true);
  // Long and short frames are both tried, and the writer sets 0.4 in every one of them. The hold
  // keeps that value aside, which is why the scale reads 0 while timeScaleUnderHold reads 0.4.
  for (float fps : {3.0f, 60.0f}) host.RunSeconds(2.0, fps);
  EXPECT_EQ(host.clock().timeScale(), 0.0f);
  EXPECT_EQ(host.clock().deltaTime(), 0.0f);
  EXPECT_EQ(host.clock().deltaTimeAtCurrentScale(), 0.0f);
  EXPECT_EQ(host.clock().time(), before);
  EXPECT_EQ(counter.steps, steps) << "no physics step";
  EXPECT_TRUE(timed.ticks.empty()) << "the delayed call waits";
  EXPECT_TRUE(host.clock().pauseHeld());
  EXPECT_FLOAT_EQ(host.clock().timeScaleUnderHold(), 0.4f);

  writer.writes = 0.25f;
  host.Frame(0.05f);
  EXPECT_EQ(host.clock().timeScale(), 0.0f);
  host.clock().SetPauseHold(false);  // one release ends it, however often it was taken
  EXPECT_FLOAT_EQ(host.clock().timeScale(), 0.25f) << "the last write comes back";
  // A 0.2 s frame at scale 0.25 adds 0.05 s of game time. The four frames after it bring the total
  // to 0.25 s, past the 0.1 s the delayed call was waiting for.
  host.Frame(0.2f);
  EXPECT_NEAR(host.clock().time() - before, 0.05, 1e-6);
  host.RunFrames(4, 0.2f);
  EXPECT_EQ(timed.ticks.size(), 1u);
}

class ScaleAtCreation : public Component {
 public:
  static constexpr std::string_view kTypeName = "ScaleAtCreation";
  static void Describe(TypeBuilder<ScaleAtCreation>&) {}
  // Static because the scene loader creates the component, leaving the test no instance to ask.
  // The starting value of -1 is not a scale the clock accepts, so it shows when OnCreated did not
  // run.
  static inline float seen = -1.0f;
  void OnCreated() override { seen = host().clock().timeScale(); }
};

// A pause belongs to the scene that took it: the next scene starts unheld,
// already when its objects are created, with the scale last written.
TEST(PauseHold, ASceneSwitchReleasesIt) {
  TypeRegistry::Global().Add<ScaleAtCreation>();
  TempFolder content;
  content.Write("scenes/Next.yaml", "objects:\n  - name: A\n    components: [ScaleAtCreation]\n");
  Host host(QuietHost(content.path()));
  // The immediate switch releases the hold within the call, the requested one only during the next
  // frame.
  for (bool now : {true, false}) {
    SCOPED_TRACE(now ? "switched at once" : "switched at the end of the frame");
    host.clock().SetTimeScale(0.5f);
    host.clock().SetPauseHold(true);
    ScaleAtCreation::seen = -1.0f;
    ASSERT_TRUE(now ? host.scenes().LoadSceneNow("Next") : host.scenes().LoadScene("Next"));
    if (!now) {
      EXPECT_TRUE(host.clock().pauseHeld()) << "held until the switch";
      host.Frame(0.1f);
    }
    EXPECT_FALSE(host.clock().pauseHeld());
    EXPECT_EQ(ScaleAtCreation::seen, 0.5f);
    EXPECT_EQ(host.clock().timeScale(), 0.5f);
  }
}

TEST(Clock, SmoothedFrameTimeFollowsTheFrameTime) {
  Clock clock;
  // A hundred equal frames let the average settle; the single long frame after them must pull it
  // up only part of the way.
  for (int i = 0; i < 100; ++i) clock.BeginFrame(0.02f);
  EXPECT_NEAR(clock.smoothDeltaTime(), 0.02f, 1e-6);
  clock.BeginFrame(0.1f);
  EXPECT_GT(clock.smoothDeltaTime(), 0.02f);
  EXPECT_LT(clock.smoothDeltaTime(), 0.1f);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  // a and b share a seed and must make the same draws in the same order. An extra draw from one of
  // them would shift its sequence and break every later comparison.
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float va = a.Value();
    EXPECT_EQ(va, b.Value());
    differs |= va != c.Value();
    EXPECT_GE(va, 0.0f);
    EXPECT_LE(va, 1.0f);
    int r = a.Range(3, 7);
    EXPECT_EQ(r, b.Range(3, 7));
    EXPECT_GE(r, 3);
    EXPECT_LT(r, 7) << "the int range excludes its maximum";
    float f = a.Range(-2.0f, 2.0f);
    EXPECT_EQ(f, b.Range(-2.0f, 2.0f));
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
  // The width of this range is 2^32 - 1, which does not fit an int, so computing it with int
  // arithmetic would overflow.
  EXPECT_EQ(a.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, IntRangeReachesEveryValue) {
  Random r(7);
  int seen[4] = {};
  // An even spread puts about 100 of the 400 draws on each value; the bound of 50 leaves room for
  // chance.
  for (int i = 0; i < 400; ++i) ++seen[r.Range(0, 4)];
  for (int count : seen) EXPECT_GT(count, 50);
}

}  // namespace
}  // namespace ds::testing

namespace ds::testing {
namespace {

// Rolls the host's dice every frame and at random delays, noting what it saw.
class Roller : public Component {
 public:
  static constexpr std::string_view kTypeName = "Roller";
  static void Describe(TypeBuilder<Roller>& t) { t.Op("Roll", &Roller::Roll); }
  std::vector<std::string> trace;
  void OnFrame() override {
    // The second draw happens only when the first is below 0.1, so one differing number changes
    // how many draws follow and the two runs drift apart.
    if (random().Value() < 0.1f) Invoke("Roll", random().Range(0.0f, 0.5f));
  }
  void Roll() {
    // Holds both the time and the number, so a call that comes at another moment counts as a
    // difference too.
    trace.push_back(std::to_string(time().time()) + ":" + std::to_string(random().Range(0, 100)));
  }
};

std::vector<std::string> Play(std::uint64_t seed) {
  HostOptions options = QuietHost();
  options.seed = seed;
  Host host(options);
  auto& roller = host.world().CreateObject("R").AddComponent<Roller>();
  host.clock().SetTimeScale(0.7f);
  // 600 frames with a one in ten chance give about 60 rolls, well above the ten the test asks for.
  host.RunSeconds(20.0, 30.0f);
  return roller.trace;
}

TEST(Determinism, TwoRunsWithTheSameSeedRepeatExactly) {
  auto first = Play(99);
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, Play(99));
  EXPECT_NE(first, Play(100));
}

}  // namespace
}  // namespace ds::testing
