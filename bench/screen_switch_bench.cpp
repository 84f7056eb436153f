// What a screen switch of the menu-to-mission flow costs the host, from the
// load request to the end of the new scene's first frame, on the mission
// fixture's screens (those of MainMenu, Inventory, "LevelSelection 1",
// GamePlay and Sandstorm that the fixture has):
// - Direct: a plain load by name (the main menu, back to the armory,
//   restart): the request, the switch at the end of that frame and the new
//   scene's first frame, reading and building the scene included.
// - Loading: through the loading screen, the background load aside: the
//   scene is read and held at 0.9 untimed, then the frame that lets it in and
//   the new scene's first frame are timed.
// - Background: the background load alone (reading and building the held
//   scene), for comparison.
// - Continue: the level selection's Continue into each chapter's mission,
//   all of the host's time while the loading screen's bar fills (about a
//   second of frames at 60 fps), the background load included.
// The budget is 20 ms for either switch. Numbers go in the change notes;
// nothing here asserts them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/game_types.h"
#include "frontend/level_selection.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The flow's screens and the screen each is entered from.
struct Switch {
  const char* to;
  const char* from;
};
constexpr Switch kSwitches[] = {{"MainMenu", "GamePlay"},
                                {"Inventory", "MainMenu"},
                                {"LevelSelection 1", "GamePlay"},
                                {"GamePlay", "LevelSelection 1"},
                                {"Sandstorm", "LevelSelection 1"}};

bool InFixture(const std::string& scene) {
  return std::filesystem::exists(std::filesystem::path(DS_MISSION_DATA_DIR) / "scenes" /
                                 (scene + ".yaml"));
}

// A quiet host on the fixture, past the consent screen (its ad controller
// stays, as in the game).
std::unique_ptr<Host> FixtureHost() {
  HostOptions options;
  options.contentDir = DS_MISSION_DATA_DIR;
  options.echoLog = false;
  auto host = std::make_unique<Host>(options);
  if (!host->scenes().LoadSceneNow("Consent")) throw std::runtime_error("no Consent scene");
  host->RunFrames(2, kFrame);
  return host;
}

void Enter(Host& host, const std::string& scene) {
  if (!host.scenes().LoadSceneNow(scene)) throw std::runtime_error("cannot load " + scene);
  host.RunFrames(2, kFrame);
  host.log().Clear();  // a long run would keep every line
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Direct(benchmark::State& state, Switch s) {
  auto host = FixtureHost();
  for (auto _ : state) {
    Enter(*host, s.from);
    const auto start = std::chrono::steady_clock::now();
    host->scenes().LoadScene(s.to);
    host->Frame(kFrame);  // the switch, at the end of the frame
    host->Frame(kFrame);  // the new scene's first frame
    state.SetIterationTime(Seconds(start));
  }
  if (host->scenes().activeSceneName() != s.to) state.SkipWithError("the switch did not happen");
}

void ThroughLoading(benchmark::State& state, Switch s) {
  auto host = FixtureHost();
  for (auto _ : state) {
    Enter(*host, s.from);
    const std::shared_ptr<SceneLoad> load = host->scenes().LoadSceneAsync(s.to);
    load->allowSceneActivation = false;
    host->Frame(kFrame);  // read and built in the background, held at 0.9
    const auto start = std::chrono::steady_clock::now();
    load->allowSceneActivation = true;  // the bar has filled
    host->Frame(kFrame);                // the switch
    host->Frame(kFrame);                // the new scene's first frame
    state.SetIterationTime(Seconds(start));
  }
  if (host->scenes().activeSceneName() != s.to) state.SkipWithError("the switch did not happen");
}

void Background(benchmark::State& state, Switch s) {
  auto host = FixtureHost();
  for (auto _ : state) {
    Enter(*host, s.from);
    const auto start = std::chrono::steady_clock::now();
    const std::shared_ptr<SceneLoad> load = host->scenes().LoadSceneAsync(s.to);
    load->allowSceneActivation = false;
    host->Frame(kFrame);
    state.SetIterationTime(Seconds(start));
    if (load->progress() < 0.9f) state.SkipWithError("the background load failed");
  }
}

void Continue(benchmark::State& state, int chapter) {
  auto host = FixtureHost();
  const std::string mission = chapter == 1 ? "GamePlay" : "Sandstorm";
  for (auto _ : state) {
    Enter(*host, "LevelSelection 1");
    auto* screen = host->world().FindObjectOfType<Level_Selection>();
    if (screen == nullptr) return state.SkipWithError("no level selection");
    const auto start = std::chrono::steady_clock::now();
    screen->Chapter(chapter);
    screen->Level_Select(0);
    screen->ConTinue();
    int frames = 0;
    while (host->scenes().activeSceneName() != mission && frames++ < 600) host->Frame(kFrame);
    host->Frame(kFrame);  // the mission's first frame
    state.SetIterationTime(Seconds(start));
    state.counters["frames"] = frames + 1;
  }
  if (host->scenes().activeSceneName() != mission) state.SkipWithError("no switch");
}

}  // namespace
}  // namespace ds

int main(int argc, char** argv) {
  ds::RegisterGameTypes();
  for (const ds::Switch& s : ds::kSwitches) {
    if (!ds::InFixture(s.to) || !ds::InFixture(s.from)) continue;
    const std::string name = std::string(s.from) + " to " + s.to;
    for (auto [kind, run] :
         {std::pair{"Direct", &ds::Direct}, std::pair{"Loading", &ds::ThroughLoading},
          std::pair{"Background", &ds::Background}}) {
      benchmark::RegisterBenchmark((std::string(kind) + "/" + name).c_str(), run, s)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  if (ds::InFixture("LevelSelection 1")) {
    for (int chapter : {1, 2, 3}) {
      benchmark::RegisterBenchmark(("Continue/chapter " + std::to_string(chapter)).c_str(),
                                   &ds::Continue, chapter)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
