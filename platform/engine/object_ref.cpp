/*
 * Decides by handle, not by pointer, whether a weak object reference can be used, and throws a
 * worded MissingReference when it cannot.
 */
#include "platform/engine/object_ref.h"

#include "platform/engine/object.h"

namespace ds {

std::string DescribeMissing(std::string_view label, Handle handle) {
  return "'" + std::string(label) + "'" +
         (handle.generation == 0 ? " was never set" : " has been destroyed");
}

ObjectRef::ObjectRef(GameObject* object)
    : ptr_(object), handle_(object ? object->handle() : Handle{}) {}

GameObject* ObjectRef::Checked() const {
  // Must come first: ptr_ is not cleared when the object is destroyed.
  if (!IsAlive()) ThrowMissing(DescribeMissing(label_, handle_));
  return ptr_;
}

void ThrowMissing(std::string what) {
  throw MissingReference(std::move(what));
}

}  // namespace ds
