#include "mission/mission_types.h"

#include "mission/game_play.h"
#include "mission/objective.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterMissionTypes() {
  TypeRegistry::Global().Add<GamePlay>();
  TypeRegistry::Global().Add<Objective>();
}

}  // namespace ds
