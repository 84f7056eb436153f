/*
 * Adds the NPC component types to the global type registry; a new NPC component needs its own line
 * here.
 */
#include "npc/npc_types.h"

#include "npc/camel_ai.h"
#include "npc/character_ik.h"
#include "npc/hostages.h"
#include "npc/target_look.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterNpcTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<Hostages>();
  registry.Add<CamelAi>();
  registry.Add<CharacterIK>();
  registry.Add<TargetLook>();
}

}  // namespace ds
