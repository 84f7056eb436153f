#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ds {

// A group of key/value pairs handed to the direct ad SDK, such as the
// player's consent: category "gdpr", "consent" = "true".
struct AdMetaData {
  AdMetaData() = default;
  explicit AdMetaData(std::string categoryName) : category(std::move(categoryName)) {}

  std::string category;
  std::vector<std::pair<std::string, std::string>> values;

  AdMetaData& Set(std::string key, std::string value) {
    for (auto& [k, v] : values) {
      if (k == key) {
        v = std::move(value);
        return *this;
      }
    }
    values.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  std::optional<std::string> Get(const std::string& key) const {
    for (const auto& [k, v] : values) {
      if (k == key) return v;
    }
    return std::nullopt;
  }
};

}  // namespace ds
