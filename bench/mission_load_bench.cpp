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
#include "core/game_manager.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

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

void EnterMission(benchmark::State& state, int chapter, int level) {
  const std::string scene = chapter == 1 ? "GamePlay" : "Sandstorm";
  for (auto _ : state) {
    auto host = ContentHost();
    host->store().SetInt("SelectedLevel", level);
    GameManager::Statics(*host).Mode = chapter;
    const auto start = std::chrono::steady_clock::now();
    if (!host->scenes().LoadSceneNow(scene)) return state.SkipWithError("no mission scene");
    host->Frame(kFrame);  // the objective dialog's first frame
    GameObject* begin = host->world().FindByPath("Dialogs/Objective/Start");
    if (begin == nullptr) return state.SkipWithError("no start button");
    host->Tap(*begin);
    host->Frame(kFrame);  // the level's content switched on
    host->Frame(kFrame);  // its navigation mesh built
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
      benchmark::RegisterBenchmark(name.c_str(), ds::EnterMission, chapter, level)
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
