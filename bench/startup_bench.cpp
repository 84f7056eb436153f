// The game's cold start, up to the main menu (consent given on an earlier
// run): the component types registered, the host made on the fixture's
// content, the save file opened, the consent scene loaded, and frames run
// until the main menu has had its first frame. Numbers go in the change
// notes; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "app/game_types.h"
#include "core/save_keys.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/persistent_store.h"
#include "tests/support/temp_folder.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 10;

// A save of a player who accepted the terms on an earlier run.
std::filesystem::path AcceptedSave(const testing::TempFolder& folder) {
  const std::filesystem::path file = folder.path() / "save.db";
  DebugLog log;
  log.SetEcho(false);
  auto store = PersistentStore::OpenFile(file, log);
  Set(*store, keys::accept, 1);
  return file;
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
  testing::TempFolder folder;
  const std::filesystem::path save = AcceptedSave(folder);
  for (auto _ : state) {
    RegisterGameTypes();  // the first call does the work; later ones find every type there
    Host host(HostOptions{.seed = 1, .contentDir = DS_MISSION_DATA_DIR, .echoLog = false});
    host.SetStore(PersistentStore::OpenFile(save, host.log()));
    if (!host.scenes().LoadSceneNow("Consent")) throw std::runtime_error("no consent scene");
    int frames = 0;
    while (host.scenes().activeSceneName() != "MainMenu" && frames < kMaxFrames) {
      host.Frame(kFrame);
      ++frames;
    }
    host.Frame(kFrame);  // the menu's first frame: the cash shown, the lookup sent
    if (host.scenes().activeSceneName() != "MainMenu") throw std::runtime_error("no main menu");
    benchmark::DoNotOptimize(host.world().FindByPath("Canvas/Cash"));
  }
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
