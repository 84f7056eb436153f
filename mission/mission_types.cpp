#include "mission/mission_types.h"

#include "mission/game_play.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterMissionTypes() {
  TypeRegistry::Global().Add<GamePlay>();
}

}  // namespace ds
