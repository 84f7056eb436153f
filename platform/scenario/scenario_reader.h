#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/engine/load_error.h"
#include "platform/scenario/scenario.h"

namespace ds {

// Reads a scenario file and checks all of it before anything runs, so that a
// typo on the last line fails at once, together with every other problem.
class ScenarioReader {
 public:
  // The checked scenario, or nothing with every problem found in `errors`.
  static std::optional<Scenario> Read(const std::filesystem::path& file,
                                      std::vector<LoadError>& errors);
};

}  // namespace ds
