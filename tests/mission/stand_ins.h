#pragma once

#include <string_view>

#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/type_registry.h"

namespace ds::testing {

// Counts the calls a scene event makes to it.
struct CallCounter : Component {
  static constexpr std::string_view kTypeName = "CallCounter";
  static void Describe(TypeBuilder<CallCounter>& t) { t.Op("Count", &CallCounter::Count); }
  void Count() { ++raised; }
  int raised = 0;
};

inline void RegisterMissionStandIns() {
  TypeRegistry::Global().Add<CallCounter>();
}

}  // namespace ds::testing
