// Switching to the armory's screens of the fixture content (the vest offer,
// the showroom) and to the mission scene that carries the HUD's health
// read-out and the rate button: the switch at the end of a frame, with every
// object's start-up, and the new screen's first frame. Each screen switch
// should stay well under 20 ms of host time; nothing here asserts it.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::array<const char*, 3> kScreens = {"VestShop", "Showroom", "GamePlay"};

HostOptions FixtureOptions() {
  static const bool registered = [] {
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
  HostOptions options;
  options.contentDir = DS_MISSION_DATA_DIR;
  options.echoLog = false;
  return options;
}

void Switch(Host& host, const std::string& name) {
  std::vector<LoadError> errors;
  if (!host.scenes().LoadScene(name, &errors)) throw std::runtime_error("cannot load " + name);
  host.Frame(kFrame);  // the switch
  host.Frame(kFrame);  // the screen's first frame
}

// A fresh game each time, started on the consent screen with the ad
// controller as a player's is; only the switch to the screen is timed.
void BM_ScreenSwitch(benchmark::State& state) {
  const std::string screen = kScreens[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(screen);
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto host = std::make_unique<Host>(FixtureOptions());
      host->store().SetInt("Cash", 1000000);
      Switch(*host, "Consent");
      state.ResumeTiming();
      Switch(*host, screen);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScreenSwitch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
