#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/value.h"

namespace ds {

class Component;

// A public operation of a component, callable by name from scene events,
// delayed calls and scenarios. Operations that return a Sequence start it.
struct OperationInfo {
  std::string_view name;
  ArgKind argument = ArgKind::kNone;
  bool isSequence = false;
  std::function<void(Component&, const Value&)> call;
};

// Everything the host knows about one component type.
struct TypeInfo {
  std::string_view name;
  std::function<std::unique_ptr<Component>()> create;
  // The component as a pointer to its own type, for the field accessors.
  void* (*self)(Component*) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  bool wantsEarlyFrame = false;
  int earlyFrameOrder = 0;  // OnEarlyFrame: lower runs first
  bool wantsFrame = false;
  bool wantsPhysicsStep = false;

  const FieldInfo* FindField(std::string_view field) const { return ds::FindField(fields, field); }
  const OperationInfo* FindOperation(std::string_view operation) const;
  void ApplyLabels(Component& c) const;
};

}  // namespace ds
