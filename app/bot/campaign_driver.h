#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/mission_range.h"
#include "app/bot/table_printer.h"

namespace ds {
class Host;
}

namespace ds::bot {

// Something that watches the whole run on its host, such as the recorder
// of `--record`: made with the host before its first frame, told when the
// last mission has ended, and gone before the host is.
class RunWatcher {
 public:
  virtual ~RunWatcher() = default;
  // Nothing when all is well; else what went wrong (the run then fails).
  virtual std::optional<std::string> Finished() = 0;
};

struct BotOptions {
  std::filesystem::path content;
  MissionRange missions;
  std::uint64_t seed = 1;
  // The save to play on; a fresh one in memory when none.
  std::optional<std::filesystem::path> store;
  // Where a recorder of each frame's input hooks in.
  std::function<std::unique_ptr<RunWatcher>(Host&)> watch;
};

// The whole run: one host from a fresh save (or the given one), the first
// scene of the build list, then each mission in order, a player's few
// retries for one that fails, and the table. Returns the exit code: 0 when
// every mission was cleared.
class CampaignDriver {
 public:
  // Attempts at one mission before it is reported not cleared.
  static constexpr int kAttempts = 3;

  CampaignDriver(BotOptions options, std::ostream& out);
  int Run();

 private:
  MissionLine PlayMission(Host& host, int mission);

  BotOptions options_;
  std::ostream& out_;
};

}  // namespace ds::bot
