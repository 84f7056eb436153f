#pragma once

#include <string>
#include <variant>

#include "platform/engine/object_ref.h"

namespace ds {

// The argument of an operation called by name: nothing, or one bool, int,
// float, string or scene object.
using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

enum class ArgKind { kNone, kBool, kInt, kFloat, kString, kObject };

const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const Value& value);

}  // namespace ds
