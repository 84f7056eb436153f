#include "mission/mission_types.h"

#include "mission/death_on_collide.h"
#include "mission/door_tutorial.h"
#include "mission/edge_climb_trigger_activate.h"
#include "mission/game_play.h"
#include "mission/map_trigger.h"
#include "mission/object_respawn.h"
#include "mission/objective.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterMissionTypes() {
  TypeRegistry::Global().Add<GamePlay>();
  TypeRegistry::Global().Add<Objective>();
  TypeRegistry::Global().Add<MapTrigger>();
  TypeRegistry::Global().Add<DoorTutorial>();
  TypeRegistry::Global().Add<EdgeClimbTriggerActivate>();
  TypeRegistry::Global().Add<DeathOnCollide>();
  TypeRegistry::Global().Add<ObjectRespawn>();
}

}  // namespace ds
