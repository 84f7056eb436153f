#pragma once

#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/missing_reference.h"

namespace ds {

class GameObject;

// Says why a reference cannot be used, for the one log line a missing
// reference produces: "'PauseDG' was never set".
std::string DescribeMissing(std::string_view label, Handle handle);

// Weak reference to a scene object. Reading through a missing one throws
// MissingReference, which ends only the current callback.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object);  // NOLINT: references are assigned from pointers freely
  ObjectRef(const ObjectRef&) = default;
  // Assigning changes what the reference points at; its label names the
  // field it lives in, so it stays.
  ObjectRef& operator=(const ObjectRef& other) {
    ptr_ = other.ptr_;
    handle_ = other.handle_;
    return *this;
  }

  // The object, or nullptr when it is missing; never throws.
  GameObject* Get() const { return IsAlive() ? ptr_ : nullptr; }
  GameObject& operator*() const { return *Checked(); }
  GameObject* operator->() const { return Checked(); }
  bool IsAlive() const { return LifeTable::Get().IsAlive(handle_); }
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }

  // The field name used in the log line when the reference is missing.
  void SetLabel(std::string_view label) { label_ = label; }
  std::string_view Label() const { return label_; }

 private:
  GameObject* Checked() const;

  GameObject* ptr_ = nullptr;
  Handle handle_;
  std::string_view label_ = "object reference";
};

}  // namespace ds
