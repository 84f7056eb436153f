#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/demo/demo_types.h"
#include "controls/controls_types.h"
#include "core/core_types.h"
#include "mission/mission_types.h"
#include "platform/platform_types.h"
#include "platform/scenario/content_check.h"
#include "platform/scenario/exit_code.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/sdk/analytics.h"
#include "platform/store/persistent_store.h"
#include "services/services_types.h"

namespace {

namespace fs = std::filesystem;

// --content, else $DUSTSTRIKE_CONTENT, else a content folder beside the
// executable (an installed build), else the source tree's content folder.
fs::path ContentFolder(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("DUSTSTRIKE_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "content";
  if (!ec && fs::is_directory(beside, ec)) return beside;
  return DS_CONTENT_DIR;
}

bool IsFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  std::cerr << "content folder '" << folder.string() << "' does not exist\n";
  return false;
}

int RunScenarios(const fs::path& content, const std::vector<fs::path>& files, bool verbose,
                 const std::string& store, const std::string& analytics = "") {
  if (!IsFolder(content)) return ds::kExitBadInput;
  ds::ScenarioRunner runner(content, std::cout, verbose);
  if (store == "default") {
    runner.SetDefaultStore(ds::PersistentStore::DefaultPath());
  } else if (store != "memory") {
    runner.SetDefaultStore(store);
  }
  if (analytics == "default") {
    runner.SetAnalyticsFile(ds::Analytics::DefaultFile());
  } else if (!analytics.empty()) {
    runner.SetAnalyticsFile(analytics);
  }
  return runner.RunFiles(files);
}

int CheckContent(const fs::path& content) {
  if (!IsFolder(content)) return ds::kExitBadInput;
  ds::ContentCheck check(content);
  auto errors = check.Run();
  for (const auto& e : errors) std::cout << e.ToString() << "\n";
  std::cout << check.scenesChecked() << " scenes and " << check.templatesChecked()
            << " templates checked, " << errors.size() << " problems\n";
  return errors.empty() ? ds::kExitOk : ds::kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  ds::RegisterPlatformTypes();
  ds::RegisterCoreTypes();
  ds::RegisterControlsTypes();
  ds::RegisterServicesTypes();
  ds::RegisterMissionTypes();
  ds::demo::RegisterDemoTypes();

  CLI::App app{"Dust Strike on the headless host. With no command, plays the bundled demo."};
  app.require_subcommand(0, 1);
  std::string content;
  bool verbose = false;

  CLI::App* run = app.add_subcommand("run", "Play scenario files and check their expectations");
  std::vector<fs::path> files;
  run->add_option("files", files, "Scenario files (YAML)")->required();
  run->add_option("--content", content, "Content folder with scenes, templates and build.yaml");
  run->add_flag("--verbose", verbose, "Print every step and the debug log of every scenario");
  std::string store = "memory";
  run->add_option("--store", store,
                  "Save store of scenarios that name none: memory (a fresh one each), default "
                  "(the player's save file) or a file path")
      ->capture_default_str();
  std::string analytics;
  run->add_option("--analytics", analytics,
                  "Also append analytics events as JSON lines: default (the data folder's "
                  "analytics.jsonl) or a file path");

  CLI::App* check = app.add_subcommand(
      "check", "Load every scene of the build list and every template; print every problem");
  check->add_option("--content", content, "Content folder to check");

  CLI::App* storePath = app.add_subcommand("store-path", "Print where the game keeps its save");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? ds::kExitOk : ds::kExitBadInput;
  }

  if (*run) return RunScenarios(ContentFolder(content), files, verbose, store, analytics);
  if (*check) return CheckContent(ContentFolder(content));
  if (*storePath) {
    std::cout << ds::PersistentStore::DefaultPath().string() << "\n";
    return ds::kExitOk;
  }
  const fs::path folder = ContentFolder(content);
  return RunScenarios(folder, {folder / "scenarios" / "demo.yaml"}, false, "memory");
}
