/*
 * Keeps the process-wide table of named values: values_ owns the entries, and byName_ points into
 * it for lookup.
 */
#include "platform/engine/named_values.h"

namespace ds {

NamedValues& NamedValues::Global() {
  static NamedValues values;
  return values;
}

void NamedValues::AddReadOnly(std::string name, std::string typeName,
                              std::function<YamlNode(Host&)> get) {
  NamedValue value;
  value.name = std::move(name);
  value.typeName = std::move(typeName);
  value.get = std::move(get);
  Add(std::move(value));
}

void NamedValues::Add(NamedValue value) {
  // The entry is overwritten in place, so a pointer from an earlier Find stays valid and sees the
  // new value.
  if (auto it = byName_.find(value.name); it != byName_.end()) {
    *it->second = std::move(value);
    return;
  }
  NamedValue& stored = values_.emplace_back(std::move(value));
  byName_.emplace(stored.name, &stored);
}

const NamedValue* NamedValues::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// Names come out in sorted order, as views of the map's own keys.
std::vector<std::string_view> NamedValues::Names() const {
  std::vector<std::string_view> names;
  for (const auto& [name, value] : byName_) names.push_back(name);
  return names;
}

}  // namespace ds
