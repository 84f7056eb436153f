#pragma once

#include <string_view>

#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/type_registry.h"

namespace ds::testing {

// Stand-ins for the grenade tutorial and the level story, which the mission
// controller reaches by name: they count what it asks of them.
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

struct LevelStoryStandIn : Component {
  static constexpr std::string_view kTypeName = "LevelStory";
  static void Describe(TypeBuilder<LevelStoryStandIn>& t) {
    t.Field("LastKillTrigger", &LevelStoryStandIn::LastKillTrigger)
        .Op("Count", &LevelStoryStandIn::Count);
  }
  void Count() { ++raised; }
  SceneEvent LastKillTrigger;
  int raised = 0;
};

inline void RegisterMissionStandIns() {
  TypeRegistry::Global().Add<TutorialStandIn>();
  TypeRegistry::Global().Add<LevelStoryStandIn>();
}

}  // namespace ds::testing
