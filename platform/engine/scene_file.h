#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/load_error.h"
#include "platform/engine/yaml_parser.h"

namespace ds {

// Reads and parses a data file within the limits. On failure, returns
// nothing and adds errors naming the file, line and column.
std::optional<YamlNode> ReadYamlFile(const std::filesystem::path& path,
                                     std::vector<LoadError>& errors, const YamlLimits& limits = {});

}  // namespace ds
