#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/load_error.h"
#include "platform/engine/yaml_node.h"

namespace ds {

// Limits that keep hostile files from exhausting the host.
struct YamlLimits {
  std::size_t maxBytes = 16u << 20;
  std::size_t maxDepth = 100;        // the loaders recurse once per level
  std::size_t maxNodes = 2'000'000;  // aliases counted at their full size
};

// Parses one YAML document with LibYAML into a YamlNode tree. On failure,
// returns nothing and adds errors naming the file, line and column. Duplicate
// keys in a mapping are errors too: a level designer's typo should not
// silently win or lose.
std::optional<YamlNode> ParseYaml(const std::string& text, const std::string& file,
                                  std::vector<LoadError>& errors, const YamlLimits& limits = {});

}  // namespace ds
