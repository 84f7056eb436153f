#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

#include "app/bot/mission_range.h"
#include "app/bot/table_printer.h"

namespace ds {
class Host;
}

namespace ds::bot {

struct BotOptions {
  std::filesystem::path content;
  MissionRange missions;
  std::uint64_t seed = 1;
  // The save to play on; a fresh one in memory when none.
  std::optional<std::filesystem::path> store;
  // Called once with the host before its first frame, and once after the
  // last mission: where a recorder of the input of each frame hooks in.
  std::function<void(Host&)> onStart;
  std::function<void(Host&)> onEnd;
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
