#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/scenario/scenario.h"

namespace ds {

class Host;

// Plays scenario files, each on a fresh headless host, and prints what went
// wrong: every failed expectation with its file and line, every problem of a
// broken file with its line and column, and the debug log of a scenario that
// did not pass.
class ScenarioRunner {
 public:
  enum class Outcome { kPassed, kFailed, kBroken };

  // Results go to `out`; a command line that cannot run (a save or analytics
  // file that cannot be written) is reported to `err`.
  ScenarioRunner(std::filesystem::path contentDir, std::ostream& out, bool verbose = false,
                 std::ostream& err = std::cerr)
      : contentDir_(std::move(contentDir)), out_(out), err_(err), verbose_(verbose) {}

  // The save file of scenarios that do not name their own; without one they
  // get a fresh store in memory.
  void SetDefaultStore(std::filesystem::path file) { defaultStore_ = std::move(file); }
  // Appends every scenario's analytics events to this file as JSON lines;
  // without one they are only kept in memory for the expectations.
  void SetAnalyticsFile(std::filesystem::path file) { analyticsFile_ = std::move(file); }
  // Developer mode on in every scenario (the command line's --developer),
  // unless a scenario's own `developer mode: false` says otherwise.
  void SetDeveloperMode(bool on) { developerMode_ = on; }
  // Records the next scenario's run into this file (docs/replay.md).
  void SetRecordFile(std::filesystem::path file) { recordFile_ = std::move(file); }

  Outcome RunFile(const std::filesystem::path& file);
  // Plays them all, prints "N passed, M failed" and returns the exit code:
  // broken files outrank failed expectations. A default store or analytics
  // file that cannot be written stops the run before the first scenario.
  int RunFiles(const std::vector<std::filesystem::path>& files);

 private:
  bool OutputsUsable();
  bool StoreUsable(const Scenario& scenario);
  Outcome Play(const Scenario& scenario);
  void PrintLog(const Scenario& scenario, Host& host);

  std::filesystem::path contentDir_;
  std::ostream& out_;
  std::ostream& err_;
  bool verbose_;
  std::optional<std::filesystem::path> defaultStore_;
  std::optional<std::filesystem::path> analyticsFile_;
  bool developerMode_ = false;
  std::optional<std::filesystem::path> recordFile_;
};

}  // namespace ds
