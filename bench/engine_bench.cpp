// Costs of the engine host's frame loop, delayed calls, sequences and scene
// loading. Numbers go in the change notes; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/host.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace ds {
namespace {

// Work for the benchmarks to time. OnFrame, Tick and the two sequences all add to ticks, so each
// way of driving the component costs about one addition and the rest of the measured time is the
// host's. Most benchmarks build a Host, fill its world with these, then time host.Frame alone.
class Ticker : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchTicker";
  static void Describe(TypeBuilder<Ticker>& t) {
    // These names are used as plain strings elsewhere: WriteScene writes step and target into its
    // YAML, and the delayed calls ask for "Tick". Renaming one here means changing those strings
    // too.
    t.Field("step", &Ticker::step).Field("target", &Ticker::target).Op("Tick", &Ticker::Tick);
  }
  int step = 1;
  int ticks = 0;
  ObjectRef target;
  void OnFrame() override { ticks += step; }
  void Tick() { ++ticks; }
  // Has no end, so a started Loop stays running through all the timed frames, with one tick for
  // each resume.
  Sequence Loop() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Sequence WaitLong(double seconds) {
    co_await WaitSeconds(seconds);
    ++ticks;
  }
};

// Has no OnFrame of its own, so FrameWith<Idle> gives the cost of components that have nothing to
// do in a frame, to set against FrameWith<Ticker>.
class Idle : public Component {
 public:
  static constexpr std::string_view kTypeName = "BenchIdle";
  static void Describe(TypeBuilder<Idle>& t) { t.Field("step", &Idle::step); }
  int step = 1;
};

HostOptions Quiet() {
  HostOptions options;
  options.echoLog = false;
  return options;
}

template <class T>
void FrameWith(benchmark::State& state) {
  Host host(Quiet());
  const auto count = state.range(0);
  for (int i = 0; i < count; ++i) host.world().CreateObject("O").AddComponent<T>();
  // Kept out of the timing, so that work done only once for new components does not count towards
  // the per-frame cost.
  host.Frame(1.0f / 60.0f);  // first frames
  for (auto _ : state) host.Frame(1.0f / 60.0f);
  state.counters["components"] = double(count);
  // The rate is component-frames per second, and inverting it gives seconds for each one. For
  // example, 10,000 components over 100 frames in 0.01 s make 1e8 a second, so 1e-8 s, which is
  // printed as 10n.
  state.counters["ns_per_component"] =
      benchmark::Counter(double(count) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  FrameWith<Ticker>(state);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000);

void BM_FrameWithIdleComponents(benchmark::State& state) {
  FrameWith<Idle>(state);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

void BM_FrameWithPendingDelayedCalls(benchmark::State& state) {
  Host host(Quiet());
  auto& ticker = host.world().CreateObject("O").AddComponent<Ticker>();
  ticker.SetEnabled(false);
  // The earliest call is a million seconds away, or 60 million frames of 1/60 s, so the calls stay
  // pending while the frames are timed. Adding i gives each its own due time.
  for (int i = 0; i < state.range(0); ++i) ticker.Invoke("Tick", 1e6 + i);
  for (auto _ : state) host.Frame(1.0f / 60.0f);
  state.counters["pending"] = double(host.calls().pendingCount());
}
BENCHMARK(BM_FrameWithPendingDelayedCalls)->Arg(10000);

void BM_DelayedCallsDueEveryFrame(benchmark::State& state) {
  Host host(Quiet());
  const auto count = state.range(0);
  for (int i = 0; i < count; ++i) {
    auto& ticker = host.world().CreateObject("O").AddComponent<Ticker>();
    ticker.SetEnabled(false);
    // The interval is half a frame, so rounding in the clock cannot leave a frame without a due
    // call. The counter below counts each component once per frame, however often its call fires
    // in it.
    ticker.InvokeRepeating("Tick", 0.0, 1.0 / 120.0);
  }
  for (auto _ : state) host.Frame(1.0f / 60.0f);
  state.counters["ns_per_call"] =
      benchmark::Counter(double(count) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCallsDueEveryFrame)->Arg(10000);

// One repeating call that fires on every frame: the cost of firing it and
// setting up its next time.
void BM_RepeatingDelayedCallFiring(benchmark::State& state) {
  Host host(Quiet());
  auto& ticker = host.world().CreateObject("O").AddComponent<Ticker>();
  ticker.SetEnabled(false);
  ticker.InvokeRepeating("Tick", 0.0, 1.0 / 60.0);
  host.Frame(1.0f / 60.0f);
  // No frame runs in this loop, so the clock stands still and the tick count moves the time on
  // instead: at 1 tick the time passed is 1/60 s past the clock, and once that call fires it is
  // 2/60 s. A call that fails to fire stops the time as well, which the check below catches.
  for (auto _ : state) host.calls().RunDue(host.clock().time() + double(ticker.ticks) / 60.0);
  if (ticker.ticks < int(state.iterations())) state.SkipWithError("the call did not fire");
  state.counters["ns_per_fire"] = benchmark::Counter(
      double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepeatingDelayedCallFiring);

void BM_FrameWithRunningSequences(benchmark::State& state) {
  Host host(Quiet());
  const auto count = state.range(0);
  for (int i = 0; i < count; ++i) {
    auto& ticker = host.world().CreateObject("O").AddComponent<Ticker>();
    ticker.SetEnabled(false);
    // The coroutine keeps a pointer to its ticker, not a copy, so the component has to outlive the
    // sequence.
    ticker.StartSequence(ticker.Loop(), "Loop");
  }
  for (auto _ : state) host.Frame(1.0f / 60.0f);
  state.counters["ns_per_sequence"] =
      benchmark::Counter(double(count) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithRunningSequences)->Arg(1000);

// Sequences that wait a million seconds: the frame should not pay for them.
void BM_FrameWithWaitingSequences(benchmark::State& state) {
  Host host(Quiet());
  const auto count = state.range(0);
  for (int i = 0; i < count; ++i) {
    auto& ticker = host.world().CreateObject("O").AddComponent<Ticker>();
    ticker.SetEnabled(false);
    ticker.StartSequence(ticker.WaitLong(1e6 + i), "WaitLong");
  }
  host.Frame(1.0f / 60.0f);
  for (auto _ : state) host.Frame(1.0f / 60.0f);
  // Equals the argument as long as none of the waits has ended.
  state.counters["waiting"] = double(host.sequences().runningCount());
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(10000);

// Unloading a scene of `count` roots, each with a component (set up outside
// the timing).
void BM_UnloadSceneRoots(benchmark::State& state) {
  Host host(Quiet());
  const auto count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    // Unloading uses up the roots, so each iteration has to build a new set in the same host.
    for (int i = 0; i < count; ++i) host.world().CreateObject("R").AddComponent<Ticker>();
    state.ResumeTiming();
    host.world().UnloadScene();
  }
  state.counters["roots"] = double(count);
}
BENCHMARK(BM_UnloadSceneRoots)->Arg(64000)->Unit(benchmark::kMillisecond);

// A scene of `count` objects in groups of ten, each with a component whose
// reference points at its group's first object.
std::filesystem::path WriteScene(int count) {
  auto dir = std::filesystem::temp_directory_path() /
             ("duststrike-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream out(dir / "scenes" / "Big.yaml");
  out << "objects:\n";
  // Whole groups only: 2000 gives 200 groups of one root and nine children, and a count that is
  // not a multiple of ten is rounded down. The caller has to delete the folder returned.
  for (int group = 0; group < count / 10; ++group) {
    out << "  - name: G" << group << "\n    position: [" << group << ", 0, 0]\n"
        << "    components: [BenchIdle: {step: 2}]\n    children:\n";
    for (int i = 0; i < 9; ++i) {
      // Child names repeat in every group but root names do not, so a target such as G3 names a
      // single object.
      out << "      - name: C" << i << "\n        components: [BenchTicker: {step: " << i
          << ", target: G" << group << "}]\n";
    }
  }
  return dir;
}

void BM_LoadScene(benchmark::State& state) {
  // The scene file names both types, so they have to be registered before the load.
  TypeRegistry::Global().Add<Ticker>();
  TypeRegistry::Global().Add<Idle>();
  auto dir = WriteScene(int(state.range(0)));
  HostOptions options = Quiet();
  options.contentDir = dir;
  Host host(options);
  for (auto _ : state) {
    if (!host.scenes().LoadSceneNow("Big")) state.SkipWithError("the scene did not load");
  }
  state.counters["objects"] = double(state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene)->Arg(2000)->Unit(benchmark::kMillisecond);

// The YAML parse alone, to tell the parser's share of a load from ours.
void BM_ParseSceneText(benchmark::State& state) {
  auto dir = WriteScene(int(state.range(0)));
  std::ifstream in(dir / "scenes" / "Big.yaml");
  // The file is read once, outside the timing. The extra parentheses around the first argument
  // stop the line from being taken as a function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    std::vector<LoadError> errors;
    benchmark::DoNotOptimize(ParseYaml(text, "Big.yaml", errors));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParseSceneText)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
