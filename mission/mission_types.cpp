#include "mission/mission_types.h"

#include "mission/game_play.h"
#include "mission/level_story.h"
#include "mission/multi_kill_tutorial_controller.h"
#include "mission/objective.h"
#include "mission/revive.h"
#include "mission/revive_player.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterMissionTypes() {
  TypeRegistry::Global().Add<GamePlay>();
  TypeRegistry::Global().Add<Objective>();
  TypeRegistry::Global().Add<LevelStory>();
  TypeRegistry::Global().Add<MultiKillTutorialController>();
  TypeRegistry::Global().Add<RevivePlayer>();
  TypeRegistry::Global().Add<Revive>();
}

}  // namespace ds
