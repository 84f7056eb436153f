#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A marker that explosion effects in the scenes may carry; it has no fields
// and does nothing.
class PEDestoryTimed : public Component {
 public:
  static constexpr std::string_view kTypeName = "PEDestoryTimed";
  static void Describe(TypeBuilder<PEDestoryTimed>& t);
};

}  // namespace ds
