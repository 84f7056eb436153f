/*
 * Turns member pointers of a component type into field and operation descriptions that can be used
 * without knowing the type. Op wraps a method in a callable taking a Component and a Value, and
 * ArgTraits ties the method's parameter type to the kind announced and the variant alternative
 * read. A type's Describe fills the builder through chained calls, after which the lists are taken
 * out.
 */
#pragma once

#include <string>
#include <type_traits>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace ds {

// Left without a definition, so an operation with an unsupported parameter type fails to compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::kBool;
  using Stored = bool;
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::kInt;
  using Stored = int;
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::kFloat;
  using Stored = float;
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::kString;
  using Stored = std::string;
};
// A raw pointer parameter travels as an ObjectRef and is resolved only when the operation is
// called.
template <>
struct ArgTraits<GameObject*> {
  static constexpr ArgKind kind = ArgKind::kObject;
  using Stored = ObjectRef;
};
template <>
struct ArgTraits<ObjectRef> {
  static constexpr ArgKind kind = ArgKind::kObject;
  using Stored = ObjectRef;
};

// Except for GameObject*, the result is a reference into `v`, so it must not outlive the value.
template <class A>
decltype(auto) ArgFrom(const Value& v) {
  using Plain = std::remove_cvref_t<A>;
  // std::get throws std::bad_variant_access when the value holds another alternative, so callers
  // must match the operation's announced kind first.
  const auto& stored = std::get<typename ArgTraits<Plain>::Stored>(v);
  if constexpr (std::is_same_v<Plain, GameObject*>) {
    return stored.Get();
  } else {
    return stored;
  }
}

// Describes a component type T: its fields and its public operations.
//   static void Describe(TypeBuilder<MapTrigger>& t) {
//     t.Field("temp", &MapTrigger::temp).Op("TriggerDelay", &MapTrigger::TriggerDelay);
//   }
template <class T>
class TypeBuilder : public Fields<T> {
 public:
  // C is deduced apart from T because a pointer to an inherited member has the base class in its
  // type.
  template <class C, class M>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string_view name, M C::*member) {
    Fields<T>::Field(name, member);
    return *this;
  }

  template <class C, class R, class... A>
  requires std::is_base_of_v<C, T> &&(sizeof...(A) <= 1) &&
      (std::is_void_v<R> || std::is_same_v<R, Sequence>)TypeBuilder& Op(std::string_view name,
                                                                        R (C::*fn)(A...)) {
    OperationInfo op;
    op.name = name;
    op.isSequence = std::is_same_v<R, Sequence>;
    if constexpr (sizeof...(A) == 1) {
      op.argument = ArgTraits<std::remove_cvref_t<A>...>::kind;
    }
    if constexpr (std::is_same_v<R, Sequence>) {
      // The name is captured as a view, so its text must outlive the operation, as a string
      // literal does.
      op.call = [fn, name](Component& c, const Value& v) {
        T& self = static_cast<T&>(c);
        self.StartSequence((self.*fn)(ArgFrom<A>(v)...), name);
      };
    } else {
      // The downcast is unchecked: `c` must really be a T. With no parameter the pack is empty and
      // the value is ignored.
      op.call = [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(ArgFrom<A>(v)...); };
    }
    operations_.push_back(std::move(op));
    return *this;
  }

  std::vector<OperationInfo> TakeOperations() { return std::move(operations_); }

 private:
  std::vector<OperationInfo> operations_;
};

}  // namespace ds
