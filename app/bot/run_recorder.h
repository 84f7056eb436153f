#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/bot/campaign_driver.h"
#include "platform/replay/input_recorder.h"

namespace ds::bot {

// The bot's `--record FILE`: the input recorder on the campaign's host from
// its first frame, the file written once the last mission has ended.
class RunRecorder final : public RunWatcher {
 public:
  RunRecorder(Host& host, std::uint64_t seed, const std::filesystem::path& content,
              std::filesystem::path file, std::string origin);

  std::optional<std::string> Finished() override;

 private:
  InputRecorder recorder_;
  std::filesystem::path file_;
};

}  // namespace ds::bot
