#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  std::vector<ScenarioStep> steps;
};

}  // namespace ds
