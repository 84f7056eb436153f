/*
 * Names the argument kinds for messages and tells which kind a value holds.
 */
#include "platform/engine/value.h"

namespace ds {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::kNone:
      return "no argument";
    case ArgKind::kBool:
      return "bool";
    case ArgKind::kInt:
      return "int";
    case ArgKind::kFloat:
      return "float";
    case ArgKind::kString:
      return "string";
    case ArgKind::kObject:
      return "object";
  }
  return "?";
}

ArgKind KindOf(const Value& value) {
  // Works only while ArgKind lists its kinds in the order of Value's alternatives: a float has
  // index 3, which is kFloat.
  return static_cast<ArgKind>(value.index());
}

}  // namespace ds
