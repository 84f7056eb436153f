/*
 * Fills the global type registry by calling each layer's registration in turn. The platform goes
 * first and the demo last, which keeps the demo's rule of registering after the platform's types.
 */
#include "app/game_types.h"

#include "app/demo/demo_types.h"
#include "armory/armory_types.h"
#include "combat/combat_types.h"
#include "controls/controls_types.h"
#include "core/core_types.h"
#include "frontend/frontend_types.h"
#include "mission/mission_types.h"
#include "npc/npc_types.h"
#include "platform/platform_types.h"
#include "services/services_types.h"

namespace ds {

void RegisterGameTypes() {
  RegisterPlatformTypes();
  RegisterCoreTypes();
  RegisterControlsTypes();
  RegisterServicesTypes();
  RegisterMissionTypes();
  RegisterCombatTypes();
  RegisterNpcTypes();
  RegisterArmoryTypes();
  RegisterFrontendTypes();
  demo::RegisterDemoTypes();
}

}  // namespace ds
