/*
 * Adds GameManager to the global type registry, then registers the statics names.
 */
#include "core/core_types.h"

#include "core/game_manager.h"
#include "core/statics_names.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterCoreTypes() {
  TypeRegistry::Global().Add<GameManager>();
  RegisterStaticsNames();
}

}  // namespace ds
