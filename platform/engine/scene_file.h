#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "platform/engine/load_error.h"

namespace ds {

// Limits that keep hostile files from exhausting the stack or the memory.
struct SceneFileLimits {
  std::size_t maxBytes = 16u << 20;
  int maxNesting = 64;  // yaml-cpp recurses once per level while parsing
  std::size_t maxNodes = 2'000'000;
};

// Reads and parses a YAML file within the limits. On failure, returns nothing
// and adds errors naming the file, line and column.
std::optional<YAML::Node> ReadYamlFile(const std::filesystem::path& path,
                                       std::vector<LoadError>& errors,
                                       const SceneFileLimits& limits = {});
// The same for text already in memory; `file` names it in errors.
std::optional<YAML::Node> ParseYamlText(const std::string& text, const std::string& file,
                                        std::vector<LoadError>& errors,
                                        const SceneFileLimits& limits = {});

}  // namespace ds
