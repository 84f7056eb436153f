/*
 * Calls the registration function of each platform area in turn, then adds LifecycleRecorder to
 * the global TypeRegistry directly, so that a single call at start-up covers them all.
 */
#include "platform/platform_types.h"

#include "platform/engine/type_registry.h"
#include "platform/fps/combat_types.h"
#include "platform/fps/player_types.h"
#include "platform/physics/physics_types.h"
#include "platform/scenario/lifecycle_recorder.h"
#include "platform/sdk/sdk_types.h"
#include "platform/sdk/sdk_values.h"
#include "platform/standins.h"

namespace ds {

void RegisterPlatformTypes() {
  RegisterStandInTypes();
  RegisterPhysicsTypes();
  RegisterFrameworkPlayerTypes();
  RegisterFrameworkCombatTypes();
  RegisterSdkTypes();
  RegisterSdkValues();
  TypeRegistry::Global().Add<LifecycleRecorder>();
}

}  // namespace ds
