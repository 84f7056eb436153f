#include <gtest/gtest.h>

#include "tests/engine/recorder.h"
#include "tests/support/case_name.h"

namespace ds::testing {
namespace {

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
      return CaseName(info.index, "scale " + std::to_string(static_cast<int>(c.timeScale * 100)) +
                                      " percent at " + std::to_string(static_cast<int>(c.fps)) +
                                      " fps");
    });

TEST(Clock, FrameTimeReadsAsThePhysicsStepInsidePhysicsCallbacks) {
  Host host(QuietHost());
  auto& counter = host.world().CreateObject("O").AddComponent<StepCounter>();
  host.clock().SetFixedDeltaTime(0.01f);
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
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.5f) << "a hitch moves the game by at most the maximum";
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 3.0f);
  for (float bad :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    clock.SetTimeScale(bad);
    EXPECT_FLOAT_EQ(clock.timeScale(), 2.0f);
  }
}

TEST(Clock, SmoothedFrameTimeFollowsTheFrameTime) {
  Clock clock;
  for (int i = 0; i < 100; ++i) clock.BeginFrame(0.02f);
  EXPECT_NEAR(clock.smoothDeltaTime(), 0.02f, 1e-6);
  clock.BeginFrame(0.1f);
  EXPECT_GT(clock.smoothDeltaTime(), 0.02f);
  EXPECT_LT(clock.smoothDeltaTime(), 0.1f);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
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
  EXPECT_EQ(a.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, IntRangeReachesEveryValue) {
  Random r(7);
  int seen[4] = {};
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
    if (random().Value() < 0.1f) Invoke("Roll", random().Range(0.0f, 0.5f));
  }
  void Roll() {
    trace.push_back(std::to_string(time().time()) + ":" + std::to_string(random().Range(0, 100)));
  }
};

std::vector<std::string> Play(std::uint64_t seed) {
  HostOptions options = QuietHost();
  options.seed = seed;
  Host host(options);
  auto& roller = host.world().CreateObject("R").AddComponent<Roller>();
  host.clock().SetTimeScale(0.7f);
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
