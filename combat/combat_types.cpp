#include "combat/combat_types.h"

#include "combat/character_damage.h"
#include "combat/zombie_died.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterCombatTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<CharacterDamage>();
  registry.Add<ZombieDied>();
}

}  // namespace ds
