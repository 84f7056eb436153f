/*
 * Stores component type descriptions and finds them by name or by C++ type. Insert is the single
 * place that fills the tables: the deque owns each description and both maps point into it, so
 * entries must not be moved or removed while the registry is in use. Lookups return nullptr for an
 * unknown key, and UnknownType words the matching error.
 */
#include "platform/engine/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/engine/closest_name.h"

namespace ds {

namespace {

// The C++ name of a type as its source spells it, for the registration error.
std::string CppName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the raw type name is used.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const OperationInfo& op : operations) {
    if (op.name == operation) return &op;
  }
  return nullptr;
}

void TypeInfo::ApplyLabels(Component& c) const {
  // The field accessors take a void*, so the pointer must first be converted to the component's
  // own type; a Component* could have a different address.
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
  // The views come from the stored descriptions, in the map's sorted order.
  for (const auto& [name, info] : byName_) names.push_back(info->name);
  return names;
}

std::string TypeRegistry::UnknownType(std::string_view name) const {
  return "unknown component type '" + std::string(name) + "' (is it registered?)" +
         DidYouMean(name, Names());
}

const TypeInfo& TypeRegistry::Insert(std::type_index type, TypeInfo info) {
  // Checked before anything is stored, so a throw leaves the tables as they were. Add has already
  // returned for a known C++ type, so a match here means a second type with the same name.
  if (auto it = byName_.find(info.name); it != byName_.end()) {
    // The name table does not hold the C++ type, so the first owner is found by searching the
    // other map backwards.
    auto first = std::find_if(byType_.begin(), byType_.end(),
                              [&](const auto& entry) { return entry.second == it->second; });
    throw RegistrationError("component type '" + std::string(info.name) +
                            "' is registered twice: by " + CppName(first->first) + " and by " +
                            CppName(type));
  }
  types_.push_back(std::move(info));
  const TypeInfo* stored = &types_.back();
  byName_.emplace(std::string(stored->name), stored);
  byType_.emplace(type, stored);
  return *stored;
}

}  // namespace ds
