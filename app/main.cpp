/*
 * Turns the command line into one action and an exit code. Component types are registered first,
 * then CLI11 parses the arguments into local variables, and the one subcommand that was given
 * picks the branch to run. Branches that read content resolve the folder through ContentFolder and
 * stop at IsFolder when it is missing, before any host or runner is built. Bad input, failed work
 * and success have separate exit codes, so scripts can tell them apart.
 */
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/bot/campaign_driver.h"
#include "app/bot/run_recorder.h"
#include "app/content_folder.h"
#include "app/game_types.h"
#include "app/navigation_bake.h"
#include "app/type_listing.h"
#include "platform/replay/replayer.h"
#include "platform/scenario/content_check.h"
#include "platform/scenario/counted.h"
#include "platform/scenario/exit_code.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/sdk/analytics.h"
#include "platform/store/persistent_store.h"
#include "platform/window/play_game.h"

namespace {

namespace fs = std::filesystem;

// Gathers every candidate for the content folder and leaves the choice to ChooseContent. The
// environment variable may be unset, in which case getenv gives null. The error_code form of
// read_symlink yields an empty path when the link cannot be read, instead of throwing.
ds::cli::ContentChoice ContentFolder(const std::string& option) {
  std::error_code ec;
  return ds::cli::ChooseContent(option, std::getenv("DUSTSTRIKE_CONTENT"),
                                {.executable = fs::read_symlink("/proc/self/exe", ec),
                                 .installed = DS_INSTALLED_CONTENT,
                                 .sourceTree = DS_CONTENT_DIR});
}

// Says which folder a command reads when a setting outside the command line
// chose it, and refuses a folder that is not there.
bool IsFolder(const ds::cli::ContentChoice& content) {
  // With an error_code, a path that cannot be examined counts as no folder and gets the same
  // message, rather than an exception.
  std::error_code ec;
  if (!fs::is_directory(content.folder, ec)) {
    std::cerr << "content folder " << ds::cli::Describe(content) << " does not exist\n";
    return false;
  }
  // The notice goes to stderr, so a command's report on stdout stays the same whichever way the
  // folder was chosen.
  if (content.origin == "$DUSTSTRIKE_CONTENT") {
    std::cerr << "content folder " << ds::cli::Describe(content) << "\n";
  }
  return true;
}

// Translates the run command's option strings into runner settings. All settings are made before
// RunFiles, whose result becomes the exit code.
int RunScenarios(const ds::cli::ContentChoice& content, const std::vector<fs::path>& files,
                 bool verbose, const std::string& store, const std::string& analytics = "",
                 bool developer = false, const std::string& record = "") {
  if (!IsFolder(content)) return ds::kExitBadInput;
  // A recording file holds one run, so two scenarios with --record end here with bad input before
  // either is played.
  if (!record.empty() && files.size() != 1) {
    std::cerr << "--record records one scenario; " << files.size() << " were given\n";
    return ds::kExitBadInput;
  }
  ds::ScenarioRunner runner(content.folder, std::cout, verbose);
  if (!record.empty()) runner.SetRecordFile(record);
  runner.SetDeveloperMode(developer);
  // The option has two reserved words: "default" takes the player's save path, and "memory" sets
  // nothing, leaving the runner's own behaviour. Anything else is a file path, so a file called
  // "memory" has to be given as "./memory".
  if (store == "default") {
    runner.SetDefaultStore(ds::PersistentStore::DefaultPath());
  } else if (store != "memory") {
    runner.SetDefaultStore(store);
  }
  // Empty means no analytics file is set; "default" is reserved here in the same way.
  if (analytics == "default") {
    runner.SetAnalyticsFile(ds::Analytics::DefaultFile());
  } else if (!analytics.empty()) {
    runner.SetAnalyticsFile(analytics);
  }
  return runner.RunFiles(files);
}

// Prints the findings in a fixed order: problems, navigation lines, unlisted scenes, then the
// totals. Only the problems decide the exit code; an unlisted scene is reported but does not fail
// the check.
int CheckContent(const ds::cli::ContentChoice& content) {
  if (!IsFolder(content)) return ds::kExitBadInput;
  ds::ContentCheck check(content.folder);
  auto errors = check.Run();
  for (const auto& e : errors) std::cout << e.ToString() << "\n";
  for (const std::string& line : check.navigationLines())
    std::cout << "navigation: " << line << "\n";
  if (!check.unlistedScenes().empty()) {
    std::cout << "not on the build list (loaded by name only):";
    for (const std::string& name : check.unlistedScenes()) std::cout << " " << name;
    std::cout << "\n";
  }
  std::cout << ds::Counted(check.scenesChecked(), "scene") << " and "
            << ds::Counted(check.templatesChecked(), "template") << " checked, "
            << ds::Counted(static_cast<long long>(errors.size()), "problem") << "\n";
  return errors.empty() ? ds::kExitOk : ds::kExitFailed;
}

// Serves both the bot command and a start without any command. An empty store or record means the
// option was not given, and the BotOptions default then stands.
int RunBot(const ds::cli::ContentChoice& content, const std::string& missions, std::uint64_t seed,
           const std::string& store, const std::string& record) {
  std::string why;
  // The range is parsed before the folder is looked at, so a malformed --missions is reported even
  // when the content is missing too.
  const auto range = ds::bot::ParseMissionRange(missions, &why);
  if (!range) {
    std::cerr << "--missions " << why << "\n";
    return ds::kExitBadInput;
  }
  if (!IsFolder(content)) return ds::kExitBadInput;
  ds::bot::BotOptions options;
  options.content = content.folder;
  options.missions = *range;
  options.seed = seed;
  if (!store.empty()) options.store = store;
  if (!record.empty()) {
    // The callback captures by reference. That holds because the driver is a temporary in the
    // return statement below, so the parameters outlive every call it makes.
    options.watch = [&](ds::Host& host) {
      return std::make_unique<ds::bot::RunRecorder>(host, seed, content.folder, record,
                                                    "bot --missions " + missions);
    };
  }
  return ds::bot::CampaignDriver(std::move(options), std::cout).Run();
}

// Lists everything for an empty name, otherwise the one type. An unknown name is bad input, and
// the registry words the message.
int ListTypes(const std::string& name) {
  const ds::TypeRegistry& registry = ds::TypeRegistry::Global();
  if (name.empty()) {
    ds::cli::ListTypes(registry, std::cout);
    return ds::kExitOk;
  }
  const ds::TypeInfo* type = registry.Find(name);
  if (!type) {
    std::cerr << registry.UnknownType(name) << "\n";
    return ds::kExitBadInput;
  }
  ds::cli::ListType(*type, std::cout);
  return ds::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Registration has to come before any branch: the types command reads the registry, and scenes
  // name components from it. A registration error ends the program before the arguments are read.
  try {
    ds::RegisterGameTypes();
  } catch (const ds::RegistrationError& e) {
    std::cerr << e.what() << "\n";
    return ds::kExitFailed;
  }

  CLI::App app{
      "Dust Strike on the headless host. With no command, the bot plays the campaign's first "
      "mission from a fresh save and prints its line."};
  app.set_version_flag("--version", "duststrike " DS_VERSION);
  // At most one subcommand is accepted, and none is allowed because that case has its own action
  // at the end of main.
  app.require_subcommand(0, 1);
  // Several subcommands bind this same variable. Since only one of them can be given, they cannot
  // overwrite each other's value; left empty, it tells ContentFolder that no option was used.
  std::string content;
  bool verbose = false;

  CLI::App* run = app.add_subcommand("run", "Play scenario files and check their expectations");
  std::vector<fs::path> files;
  run->add_option("files", files, "Scenario files (YAML)")->required();
  run->add_option("--content", content, "Content folder with scenes, templates and build.yaml");
  run->add_flag("--verbose", verbose, "Print every step and the debug log of every scenario");
  // The value must be in place before the option is added, because capture_default_str copies it
  // into the help text at that moment.
  std::string store = "memory";
  run->add_option("--store", store,
                  "Save store of scenarios that name none: memory (a fresh one each), default "
                  "(the player's save file) or a file path")
      ->capture_default_str();
  bool developer = false;
  run->add_flag("--developer", developer,
                "Developer mode: the developer shortcuts that erase or rewrite the save work "
                "(off unless this or settings/game.yaml switches it on)");
  std::string analytics;
  run->add_option("--analytics", analytics,
                  "Also append analytics events as JSON lines: default (the data folder's "
                  "analytics.jsonl) or a file path");

  // Options hold references to these locals, so each one has to stay alive until parse has run.
  std::string record;
  run->add_option("--record", record, "Record the scenario's run into this file (one scenario)");

  CLI::App* replay =
      app.add_subcommand("replay", "Play a recorded run back and check that it comes out the same");
  fs::path recording;
  replay->add_option("file", recording, "The recording")->required();
  replay->add_option("--content", content, "Content folder the recording was made on");

  CLI::App* check = app.add_subcommand(
      "check",
      "Load every scene and template of the content folder; print every problem and the scenes "
      "the build list leaves out");
  check->add_option("--content", content, "Content folder to check");

  CLI::App* types = app.add_subcommand(
      "types", "List the registered component types with their fields and operations");
  std::string typeName;
  types->add_option("name", typeName, "Only this type");

  CLI::App* bot =
      app.add_subcommand("bot", "Play the campaign from a fresh save as a player would");
  // The bot keeps its own store variable because its unset value is empty, while the run command's
  // is the word "memory".
  std::string missions = "1-30", botStore;
  std::uint64_t seed = 1;
  bot->add_option("--missions", missions, "Missions A-B to play, 1 to 30")->capture_default_str();
  bot->add_option("--seed", seed, "Seed of the host's random source")->capture_default_str();
  bot->add_option("--store", botStore, "Save file to play on (default: a fresh one in memory)");
  bot->add_option("--content", content, "Content folder to play");
  std::string botRecord;
  bot->add_option("--record", botRecord, "Record the run into this file (see replay)");

  CLI::App* storePath = app.add_subcommand("store-path", "Print where the game keeps its save");

  CLI::App* bake = app.add_subcommand(
      "bake-navigation",
      "Bake the navigation mesh of every level the campaign's missions start on");
  bake->add_option("--content", content, "Content folder to bake");
  fs::path bakeOut;
  bake->add_option("--out", bakeOut, "Folder for the baked meshes")->required();

  CLI::App* play = app.add_subcommand("play", "Play the game in a window");
  play->add_option("--content", content, "Content folder with scenes, templates and build.yaml");
  // Most play options write straight into this struct, so the defaults shown in the help are the
  // struct's own. Store and screenshot go through strings instead and are copied later only when
  // they are not empty.
  ds::PlayOptions playing;
  std::string playStore;
  play->add_option("--store", playStore, "The save file (the player's own save when none)");
  play->add_option("--seed", playing.seed, "Seed of the game's random source")
      ->capture_default_str();
  play->add_option("--width", playing.window.width, "Window width")->capture_default_str();
  play->add_option("--height", playing.window.height, "Window height")->capture_default_str();
  play->add_flag("--fullscreen", playing.window.fullscreen, "Start in fullscreen (F11 toggles)");
  play->add_flag("--hidden", playing.window.hidden, "Draw into a window nobody sees (tests)");
  bool noVsync = false;
  play->add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
  play->add_option("--frames", playing.frames, "Close after this many frames");
  play->add_option("--fixed-step", playing.fixedStep,
                   "Make every frame this many seconds long instead of real time");
  std::string screenshot;
  play->add_option("--screenshot", screenshot, "Write the last frame as a PNG on the way out");

  // CLI11 also throws for --help and --version. Its exit function prints the text and returns 0
  // for those, which becomes kExitOk; any real parse error, such as an unknown option, becomes
  // kExitBadInput.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? ds::kExitOk : ds::kExitBadInput;
  }

  // A subcommand converts to true once it was parsed, so at most one of these branches is taken.
  if (*run) {
    return RunScenarios(ContentFolder(content), files, verbose, store, analytics, developer,
                        record);
  }
  if (*replay) {
    const ds::cli::ContentChoice folder = ContentFolder(content);
    if (!IsFolder(folder)) return ds::kExitBadInput;
    return ds::Replayer(folder.folder, std::cout).Replay(recording);
  }
  if (*bot) return RunBot(ContentFolder(content), missions, seed, botStore, botRecord);
  if (*check) return CheckContent(ContentFolder(content));
  if (*types) return ListTypes(typeName);
  if (*play) {
    const ds::cli::ContentChoice folder = ContentFolder(content);
    if (!IsFolder(folder)) return ds::kExitBadInput;
    playing.content = folder.folder;
    // The flag is negative and the setting positive: without --no-vsync the variable stays false
    // and vsync is on.
    playing.window.vsync = !noVsync;
    if (!playStore.empty()) playing.store = playStore;
    if (!screenshot.empty()) playing.screenshot = screenshot;
    return ds::PlayGame(playing, std::cerr);
  }
  if (*bake) {
    const ds::cli::ContentChoice folder = ContentFolder(content);
    if (!IsFolder(folder)) return ds::kExitBadInput;
    return ds::BakeNavigation(folder.folder, bakeOut, std::cout);
  }
  // This needs no content folder, so it works where none can be found.
  if (*storePath) {
    std::cout << ds::PersistentStore::DefaultPath().string() << "\n";
    return ds::kExitOk;
  }
  // Reached only when no subcommand was given: mission 1 with seed 1, no save file and no
  // recording.
  return RunBot(ContentFolder(content), "1", 1, "", "");
}
