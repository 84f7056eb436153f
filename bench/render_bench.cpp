// The play window's frame on this machine's OpenGL (Mesa's llvmpipe under
// tests/window/with_display.sh): the busiest mission at 1280 x 720, and the
// start-up to the consent screen drawn. Numbers go in docs/rendering.md;
// nothing here asserts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/scenario/expectation_checker.h"
#include "platform/scenario/scenario_reader.h"
#include "platform/scenario/step_runner.h"
#include "platform/store/persistent_store.h"
#include "platform/window/play_game.h"
#include "platform/window/play_loop.h"

namespace ds {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrames = 1000;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void PlayScenario(Host& host, const std::filesystem::path& file) {
  std::vector<LoadError> errors;
  const std::optional<Scenario> scenario = ScenarioReader::Read(file, errors);
  if (!scenario) throw std::runtime_error(JoinErrors(errors));
  for (const auto& [key, value] : scenario->storeKeys) value.WriteTo(host.store(), key);
  StepRunner runner(host, file.string());
  ExpectationChecker checker(host, file.string());
  for (const ScenarioStep& step : scenario->steps) {
    const StepResult result = step.IsExpectation() ? checker.Check(step) : runner.Run(step);
    if (result.status != StepResult::Status::kDone) {
      throw std::runtime_error(step.Describe() + ": " + result.failure + JoinErrors(result.errors));
    }
  }
}

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

// The busiest mission (chapter 3's last level) in the window, on this
// machine's OpenGL, each frame a host frame of 1/60 s with the world and every
// other layer drawn and the picture presented (vsync off).
struct BusiestMission {
  BusiestMission() {
    RegisterGameTypes();
    host.SetStore(PersistentStore::InMemory(host.log()));
    AddPlayLayers(loop, host, window);
    PlayScenario(host, DS_BUSIEST_MISSION);
  }

  // A thousand frames; `paced` waits out each frame to 1/60 s as vsync does
  // on a 60 Hz display. The game logic is the host's frame.
  void Play(benchmark::State& state, bool paced) {
    std::vector<double> frames;
    double logic = 0.0;
    double total = 0.0;
    for (int i = 0; i < kFrames; ++i) {
      const Clock::time_point start = Clock::now();
      host.Frame(kStep);
      const Clock::time_point hostDone = Clock::now();
      loop.Draw();
      window.Present();
      const Clock::time_point end = Clock::now();
      if (paced) std::this_thread::sleep_until(start + kPacedFrame);
      frames.push_back(Milliseconds(end - start));
      logic += Milliseconds(hostDone - start);
      total += Milliseconds(end - start);
    }
    state.counters["frame_median_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["logic_ms"] = logic / kFrames;
    // Paced, a frame is 1/60 s; unpaced, the drawing and presenting it took.
    state.counters["logic_share_pct"] =
        100.0 * logic / (paced ? kFrames * Milliseconds(kPacedFrame) : total);
  }

  static constexpr std::chrono::microseconds kPacedFrame{16667};
  Host host{HostOptions{.seed = 5, .contentDir = DS_CONTENT_DIR, .echoLog = false}};
  GameWindow window{WindowOptions{.width = 1280, .height = 720, .hidden = true, .vsync = false}};
  PlayLoop loop{host, window};
};

// As fast as the machine draws: the renderer's frame time.
void BM_BusiestMissionFrames(benchmark::State& state) {
  for (auto _ : state) BusiestMission().Play(state, false);
}
BENCHMARK(BM_BusiestMissionFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// At 60 frames a second, as a player's display shows them: the game logic's
// share of each frame.
void BM_BusiestMissionAt60(benchmark::State& state) {
  for (auto _ : state) BusiestMission().Play(state, true);
}
BENCHMARK(BM_BusiestMissionAt60)->Unit(benchmark::kMillisecond)->Iterations(1);

// What `duststrike play` does from its start to the consent screen on the
// screen: the types, the host on a fresh save, the first scene of the build
// list, the window with its layers, and the first frame presented.
void BM_StartUpToConsentDrawn(benchmark::State& state) {
  const std::filesystem::path save =
      std::filesystem::temp_directory_path() / "render_bench_startup.db";
  for (auto _ : state) {
    std::filesystem::remove(save);
    const Clock::time_point start = Clock::now();
    RegisterGameTypes();
    Host host(HostOptions{.seed = 1, .contentDir = DS_CONTENT_DIR, .echoLog = false});
    host.SetStore(PersistentStore::OpenFile(save, host.log()));
    if (!host.scenes().LoadSceneNow(0)) throw std::runtime_error("no consent screen");
    GameWindow window(WindowOptions{.width = 1280, .height = 720, .hidden = true, .vsync = false});
    PlayLoop loop(host, window);
    AddPlayLayers(loop, host, window);
    loop.Step(kStep);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::filesystem::remove(save);
}
BENCHMARK(BM_StartUpToConsentDrawn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
