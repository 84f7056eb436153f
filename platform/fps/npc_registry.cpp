/*
 * Keeps the list of NPCs and a cached lookup of the player. Entries whose NPC is gone stay behind
 * as empty references: Npcs skips them, and the next Unregister sweeps them out.
 */
#include "platform/fps/npc_registry.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/fps/npc_ai.h"

namespace ds {

void NpcRegistry::Register(NpcAi& npc) {
  // The spawner registers its NPCs as well, so a second call for one must not add a second entry.
  if (!Contains(npc)) npcs_.emplace_back(&npc);
}

void NpcRegistry::Unregister(NpcAi& npc) {
  std::erase_if(npcs_, [&](const Ref<NpcAi>& r) { return r.Get() == &npc || !r; });
}

bool NpcRegistry::Contains(const NpcAi& npc) const {
  return std::any_of(npcs_.begin(), npcs_.end(),
                     [&](const Ref<NpcAi>& r) { return r.Get() == &npc; });
}

std::vector<NpcAi*> NpcRegistry::Npcs() const {
  std::vector<NpcAi*> live;
  for (const auto& r : npcs_) {
    if (NpcAi* npc = r.Get()) live.push_back(npc);
  }
  return live;
}

GameObject* NpcRegistry::Player(const World& world) {
  GameObject* player = player_.Get();
  if (!player || !player->activeInHierarchy() || !player->CompareTag("Player")) {
    player = world.FindWithTag("Player");
    player_ = player;
  }
  return player;
}

}  // namespace ds
