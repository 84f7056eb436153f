/*
 * Adds sixteen component types to the process-wide registry through direct calls and not static
 * initialisers, so this code registers none of them until RegisterMissionTypes runs. Add takes the
 * class as a template argument, which is why the component headers are included above the
 * function.
 */
#include "mission/mission_types.h"

#include "mission/check_medal.h"
#include "mission/check_points.h"
#include "mission/check_pt_events.h"
#include "mission/death_on_collide.h"
#include "mission/door_tutorial.h"
#include "mission/edge_climb_trigger_activate.h"
#include "mission/game_play.h"
#include "mission/level_check_points.h"
#include "mission/level_story.h"
#include "mission/map_trigger.h"
#include "mission/medal_trigger.h"
#include "mission/multi_kill_tutorial_controller.h"
#include "mission/object_respawn.h"
#include "mission/objective.h"
#include "mission/revive.h"
#include "mission/revive_player.h"
#include "platform/engine/type_registry.h"

namespace ds {

// A new mission component needs its header among the includes and its own line here; plain data
// such as Details, which is not a Component, has none.
void RegisterMissionTypes() {
  TypeRegistry::Global().Add<GamePlay>();
  TypeRegistry::Global().Add<Objective>();
  TypeRegistry::Global().Add<LevelStory>();
  TypeRegistry::Global().Add<LevelCheckPoints>();
  TypeRegistry::Global().Add<CheckPoints>();
  TypeRegistry::Global().Add<CheckPtEvents>();
  TypeRegistry::Global().Add<MedalTrigger>();
  TypeRegistry::Global().Add<CheckMedal>();
  TypeRegistry::Global().Add<MapTrigger>();
  TypeRegistry::Global().Add<DoorTutorial>();
  TypeRegistry::Global().Add<EdgeClimbTriggerActivate>();
  TypeRegistry::Global().Add<DeathOnCollide>();
  TypeRegistry::Global().Add<ObjectRespawn>();
  TypeRegistry::Global().Add<MultiKillTutorialController>();
  TypeRegistry::Global().Add<RevivePlayer>();
  TypeRegistry::Global().Add<Revive>();
}

}  // namespace ds
