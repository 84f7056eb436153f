#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scenario/canned_web_server.h"
#include "platform/scenario/scenario_step.h"
#include "platform/scenario/store_value.h"

namespace ds {

// A checked scenario file: how to set up the host, then the steps in order.
struct Scenario {
  std::filesystem::path file;
  std::uint64_t seed = 1;
  // A save file (already resolved against the scenario's folder); nothing
  // keeps the store in memory.
  std::optional<std::filesystem::path> storeFile;
  std::string storeText;  // as written after `store:`
  YamlMark storeMark;
  std::vector<std::pair<std::string, StoreValue>> storeKeys;
  // `developer mode`: switches the developer shortcuts on (or off) whatever
  // the content's settings say; nothing keeps the settings' choice.
  std::optional<bool> developerMode;
  // `web replies`: a local web server answers these paths, and the content's
  // location lookup asks it instead of its own host.
  std::map<std::string, CannedReply, std::less<>> webReplies;
  std::vector<ScenarioStep> steps;
};

}  // namespace ds
