// The armory screen of the fixture ("Inventory": the store and the upgrade
// screen): switching to it from the main menu on a save file, as the game
// does, and one idle frame on it. Numbers go in the change notes; nothing
// here asserts them.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "app/game_types.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/persistent_store.h"
#include "tests/support/temp_folder.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ArmoryHost {
  ArmoryHost() {
    RegisterGameTypes();
    HostOptions options;
    options.contentDir = DS_MISSION_DATA_DIR;
    options.echoLog = false;
    host = std::make_unique<Host>(options);
    host->SetStore(PersistentStore::OpenFile(save.path() / "save.db", host->log()));
    Load("Consent");
  }
  void Load(std::string_view scene) {
    if (!host->scenes().LoadSceneNow(scene)) throw std::runtime_error("the scene did not load");
    host->Frame(kFrame);
  }
  testing::TempFolder save;
  std::unique_ptr<Host> host;
};

// Main menu to the armory and back: each iteration is two switches, each
// with its first frame.
void BM_ArmorySwitch(benchmark::State& state) {
  ArmoryHost armory;
  for (auto _ : state) {
    armory.Load("Inventory");
    armory.Load("MainMenu");
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ArmorySwitch)->Unit(benchmark::kMicrosecond);

void BM_ArmoryFrame(benchmark::State& state) {
  ArmoryHost armory;
  armory.Load("Inventory");
  for (auto _ : state) armory.host->Frame(kFrame);
}
BENCHMARK(BM_ArmoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
