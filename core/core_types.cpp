#include "core/core_types.h"

#include "core/game_manager.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterCoreTypes() {
  TypeRegistry::Global().Add<GameManager>();
}

}  // namespace ds
