/*
 * Gives components the same weak references that ObjectRef gives scene objects. A raw pointer is
 * paired with the handle taken from it, and LifeTable is asked about the handle before the pointer
 * is handed out.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace ds {

// Weak reference to a component of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  // A null component gives an empty handle, which DescribeMissing words as "was never set".
  Ref(T* component)  // NOLINT: as ObjectRef
      : ptr_(component), handle_(component ? component->handle() : Handle{}) {}
  Ref(const Ref&) = default;
  // As ObjectRef: assignment keeps the label of the field.
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    handle_ = other.handle_;
    return *this;
  }

  T* Get() const { return IsAlive() ? ptr_ : nullptr; }
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }
  bool IsAlive() const { return LifeTable::Get().IsAlive(handle_); }
  explicit operator bool() const { return IsAlive(); }
  // Compares through Get(), so two missing references are equal even if they once pointed at
  // different components.
  bool operator==(const Ref& other) const { return Get() == other.Get(); }

  void SetLabel(std::string_view label) { label_ = label; }
  std::string_view Label() const { return label_; }

 private:
  T* Checked() const {
    // The pointer may dangle after destruction, so only the handle is consulted here.
    if (!IsAlive()) ThrowMissing(DescribeMissing(label_, handle_));
    return ptr_;
  }

  T* ptr_ = nullptr;
  Handle handle_;
  std::string_view label_ = "component reference";
};

}  // namespace ds
