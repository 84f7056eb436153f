#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/yaml_node.h"

namespace ds {

class DecodeContext;
class PersistentStore;

// One typed value of a store key, as scenarios preset and expect them. The
// YAML decides the type: "5" (quoted) is a string, 5 an int, 5.0 a float.
class StoreValue {
 public:
  using Data = std::variant<int, float, std::string>;

  StoreValue() = default;
  explicit StoreValue(Data data) : data_(std::move(data)) {}

  // Reports a value that is not an int, a float or a string to `ctx`.
  static std::optional<StoreValue> FromYaml(const YamlNode& node, DecodeContext& ctx);
  // What the store holds under `key`, or nothing when the key is absent.
  static std::optional<StoreValue> Read(const PersistentStore& store, std::string_view key);

  void WriteTo(PersistentStore& store, std::string_view key) const;
  // Same type and value; floats within a small tolerance.
  bool Matches(const StoreValue& found) const;
  // 3, 3.0 or "3": the type shows in the text.
  std::string ToString() const;

  const Data& data() const { return data_; }

 private:
  Data data_;
};

}  // namespace ds
