#pragma once

#include <string_view>

#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/type_registry.h"

namespace ds::testing {

// A stand-in for the grenade tutorial, which the mission controller reaches
// by name: it counts what it asks of it.
struct TutorialStandIn : Component {
  static constexpr std::string_view kTypeName = "MultiKillTutorialController";
  static void Describe(TypeBuilder<TutorialStandIn>& t) {
    t.Op("StartGame_MultiKill", &TutorialStandIn::StartGame_MultiKill)
        .Op("AnimComplete", &TutorialStandIn::AnimComplete)
        .Op("Later", &TutorialStandIn::Later);
  }
  void StartGame_MultiKill() {
    ++started;
    Invoke("Later", 5.0);
  }
  void AnimComplete() { ++animCompleted; }
  void Later() { ++later; }
  int started = 0;
  int animCompleted = 0;
  int later = 0;
};

// Counts the calls a scene event makes to it.
struct CallCounter : Component {
  static constexpr std::string_view kTypeName = "CallCounter";
  static void Describe(TypeBuilder<CallCounter>& t) { t.Op("Count", &CallCounter::Count); }
  void Count() { ++raised; }
  int raised = 0;
};

inline void RegisterMissionStandIns() {
  TypeRegistry::Global().Add<TutorialStandIn>();
  TypeRegistry::Global().Add<CallCounter>();
}

}  // namespace ds::testing
