// What entering a mission of the shipped campaign costs the host: for every
// chapter and level, from the load of its mission scene ("GamePlay" for
// chapter 1, "Sandstorm" for chapters 2 and 3) to the end of the first frame
// after the player starts the level, reading and building the scene and the
// navigation mesh of the level's map included. The budget is 50 ms for any
// mission. Numbers go in the change notes; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_types.h"
#include "app/navigation_bake.h"
#include "platform/engine/host.h"

namespace ds {
namespace {

std::unique_ptr<Host> ContentHost() {
  static const bool registered = [] {
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
  HostOptions options;
  options.contentDir = DS_CONTENT_DIR;
  options.echoLog = false;
  return std::make_unique<Host>(options);
}

void TimeEnterMission(benchmark::State& state, int chapter, int level) {
  for (auto _ : state) {
    auto host = ContentHost();
    const auto start = std::chrono::steady_clock::now();
    if (!EnterMission(*host, chapter, level)) return state.SkipWithError("no mission");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

}  // namespace
}  // namespace ds

int main(int argc, char** argv) {
  for (int chapter = 1; chapter <= 3; ++chapter) {
    for (int level = 0; level < 10; ++level) {
      const std::string name =
          "BM_EnterMission/chapter:" + std::to_string(chapter) + "/level:" + std::to_string(level);
      benchmark::RegisterBenchmark(name.c_str(), ds::TimeEnterMission, chapter, level)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
