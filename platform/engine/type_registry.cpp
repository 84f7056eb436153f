#include "platform/engine/type_registry.h"

namespace ds {

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const OperationInfo& op : operations) {
    if (op.name == operation) return &op;
  }
  return nullptr;
}

void TypeInfo::ApplyLabels(Component& c) const {
  void* owner = self(&c);
  for (const FieldInfo& f : fields) f.label(owner);
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string_view> TypeRegistry::Names() const {
  std::vector<std::string_view> names;
  for (const auto& [name, info] : byName_) names.push_back(info->name);
  return names;
}

const TypeInfo& TypeRegistry::Insert(std::type_index type, TypeInfo info) {
  types_.push_back(std::move(info));
  const TypeInfo* stored = &types_.back();
  byName_.emplace(std::string(stored->name), stored);
  byType_.emplace(type, stored);
  return *stored;
}

}  // namespace ds
