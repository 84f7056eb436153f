#pragma once

#include <concepts>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/type_builder.h"

namespace ds {

// A component type: derives from Component, names itself and describes its
// fields and operations.
template <class T>
concept ComponentType = std::derived_from<T, Component> && requires(TypeBuilder<T>& b) {
  { T::kTypeName } -> std::convertible_to<std::string_view>;
  T::Describe(b);
};

// Two C++ types registered under one name: a programming error that names
// both, raised at start-up (or at the first AddComponent of the second).
class RegistrationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The one registration table of component types, by name and by C++ type.
// Types are registered explicitly at start-up (see RegisterPlatformTypes),
// and on first use by AddComponent.
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  template <ComponentType T>
  const TypeInfo& Add() {
    if (const TypeInfo* known = Find(std::type_index(typeid(T)))) return *known;
    TypeInfo info;
    info.name = T::kTypeName;
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    TypeBuilder<T> builder;
    T::Describe(builder);
    info.operations = builder.TakeOperations();
    info.fields = builder.Take();
    // Only types that override these callbacks join the per-frame lists.
    info.wantsEarlyFrame = !std::is_same_v<decltype(&T::OnEarlyFrame), void (Component::*)()>;
    if constexpr (requires { T::kEarlyFrameOrder; }) info.earlyFrameOrder = T::kEarlyFrameOrder;
    info.wantsFrame = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
    info.wantsPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    return Insert(std::type_index(typeid(T)), std::move(info));
  }

  template <ComponentType T>
  const TypeInfo& Of() {
    return Add<T>();
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<std::string_view> Names() const;
  // "unknown component type 'X' (is it registered?)", with a "did you mean"
  // hint when a registered name is close.
  std::string UnknownType(std::string_view name) const;

 private:
  const TypeInfo& Insert(std::type_index type, TypeInfo info);

  std::deque<TypeInfo> types_;  // a deque keeps TypeInfo addresses stable
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace ds
