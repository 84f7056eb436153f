/*
 * Builds NPCs from templates and remembers them by reference. SpawnNpc picks a template and a
 * point in rotation, marks the new NPC as its own and enters it both in its own list and in the
 * shared registry; Unregister and LiveNpcs clear out entries whose NPC is gone.
 */
#include "platform/fps/npc_spawner.h"

#include <string>

#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_registry.h"

namespace ds {

void NpcSpawner::Describe(TypeBuilder<NpcSpawner>& t) {
  t.Field("npcTemplates", &NpcSpawner::npcTemplates)
      .Field("spawnPoints", &NpcSpawner::spawnPoints)
      .Op("Spawn", &NpcSpawner::SpawnOp);
}

NpcAi* NpcSpawner::SpawnNpc(bool huntPlayer) {
  if (npcTemplates.empty()) {
    log().Write("Spawner '" + gameObject().Path() + "' has no NPC templates");
    return nullptr;
  }
  const TemplateRef& ref = npcTemplates[nextTemplate_ % npcTemplates.Length()];
  // The turn moves on before anything can fail, so a template that cannot be made does not block
  // the next call. With three templates the picks run 0, 1, 2, 0.
  nextTemplate_ = (nextTemplate_ + 1) % npcTemplates.Length();
  const Transform* at = &transform();
  if (!spawnPoints.empty()) {
    GameObject* point = spawnPoints[nextPoint_ % spawnPoints.Length()].Get();
    nextPoint_ = (nextPoint_ + 1) % spawnPoints.Length();
    // An empty slot still uses up its turn, and the NPC appears at the spawner itself.
    if (point) at = &point->transform();
  }
  TemplateLibrary& templates = host().scenes().templates();
  GameObject* made = ref ? templates.Instantiate(ref, at->position(), at->rotation())
                         : templates.Instantiate(ref.name, at->position(), at->rotation());
  if (!made) return nullptr;
  NpcAi* npc = made->GetComponent<NpcAi>();
  if (!npc) {
    log().Write("Template '" + ref.name + "' has no NpcAi");
    return npc;
  }
  npc->huntPlayer = huntPlayer;
  npc->spawned = true;
  npc->spawner = this;
  spawned_.emplace_back(npc);
  host().Service<NpcRegistry>().Register(*npc);
  return npc;
}

void NpcSpawner::Unregister(NpcAi& npc) {
  std::erase_if(spawned_, [&](const Ref<NpcAi>& r) { return r.Get() == &npc || !r; });
}

std::vector<NpcAi*> NpcSpawner::LiveNpcs() {
  // Pruning first guarantees that the returned list holds no null pointers.
  std::erase_if(spawned_, [](const Ref<NpcAi>& r) { return !r; });
  std::vector<NpcAi*> live;
  for (const auto& r : spawned_) live.push_back(r.Get());
  return live;
}

void NpcSpawner::ForEachNavPlace(
    const std::function<void(std::string_view field, const GameObject& place)>& visit) const {
  if (spawnPoints.Length() == 0) return visit("", gameObject());
  for (int i = 0; i < spawnPoints.Length(); ++i) {
    if (const GameObject* point = spawnPoints[static_cast<std::size_t>(i)].Get()) {
      visit("spawnPoints[" + std::to_string(i) + "]", *point);
    }
  }
}

}  // namespace ds
