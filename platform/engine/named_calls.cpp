/*
 * Reaches components by text instead of by C++ type. A search compares registered type names; an
 * operation or event is then looked up in the target's type info and run through World::Guarded.
 */
#include "platform/engine/named_calls.h"

#include "platform/engine/component.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_info.h"
#include "platform/engine/world.h"

namespace ds {

namespace {

bool IsNamed(const Component& c, std::string_view typeName) {
  return c.type() != nullptr && c.type()->name == typeName;
}

}  // namespace

Component* FindComponentNamed(const GameObject& object, std::string_view typeName) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    if (IsNamed(*object.component(i), typeName)) return object.component(i);
  }
  return nullptr;
}

Component* FindComponentNamed(const World& world, std::string_view typeName) {
  for (Component* c : world.FindObjectsOfType<Component>()) {
    if (IsNamed(*c, typeName)) return c;
  }
  return nullptr;
}

// True means the operation was found and started, even if a missing reference then ended it early.
bool CallOperation(Component& target, std::string_view operation) {
  const OperationInfo* op = target.type() ? target.type()->FindOperation(operation) : nullptr;
  if (op == nullptr) return false;
  target.host().world().Guarded(target, operation, [&] { op->call(target, Value{}); });
  return true;
}

bool RaiseEvent(Component& target, std::string_view event) {
  const FieldInfo* field = target.type() ? target.type()->FindField(event) : nullptr;
  // Only SceneEvent fields carry an `event` closure, so naming an ordinary field gives false.
  if (field == nullptr || !field->event) return false;
  // The closure casts a void pointer straight to the concrete type, so it needs the pointer from
  // self, not the Component address.
  SceneEvent* raised = field->event(target.type()->self(&target));
  target.host().world().Guarded(target, event, [raised] { raised->Raise(); });
  return true;
}

}  // namespace ds
