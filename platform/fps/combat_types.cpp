/*
 * Adds nine combat component types to the global TypeRegistry, the same registry
 * GameObject::AddComponent asks for a type's TypeInfo before it creates the component and hands it
 * to the world.
 */
#include "platform/fps/combat_types.h"

#include "platform/engine/type_registry.h"
#include "platform/fps/grenade.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_attack.h"
#include "platform/fps/npc_spawner.h"
#include "platform/fps/patrol_route.h"
#include "platform/fps/wave_manager.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/fps/weapon_set.h"

namespace ds {

void RegisterFrameworkCombatTypes() {
  auto& registry = TypeRegistry::Global();
  registry.Add<WeaponBehaviour>();
  registry.Add<WeaponSet>();
  registry.Add<Grenade>();
  registry.Add<NpcAi>();
  registry.Add<NpcAttack>();
  registry.Add<NpcSpawner>();
  registry.Add<PatrolRoute>();
  registry.Add<WaveManager>();
  registry.Add<WeaponPickup>();
}

}  // namespace ds
