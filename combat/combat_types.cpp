#include "combat/combat_types.h"

#include "platform/engine/type_registry.h"

namespace ds {

void RegisterCombatTypes() {
  [[maybe_unused]] TypeRegistry& registry = TypeRegistry::Global();
}

}  // namespace ds
