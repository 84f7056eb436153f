#pragma once

#include <vector>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/template_library.h"
#include "platform/engine/type_builder.h"
#include "platform/navigation/nav_places.h"

namespace ds {

class NpcAi;

// Makes NPCs from templates at spawn points (taking templates and points in
// turn) and keeps the ones it made until they die: the game's damage
// component unregisters them, and destroyed ones drop out by themselves.
class NpcSpawner : public Component, public NavPlaces {
 public:
  static constexpr std::string_view kTypeName = "NpcSpawner";
  static void Describe(TypeBuilder<NpcSpawner>& t);

  Array<TemplateRef> npcTemplates;
  Array<ObjectRef> spawnPoints;  // none: the spawner's own position

  // One NPC from the next template at the next point; nullptr when the
  // template is missing or carries no NPC AI.
  NpcAi* SpawnNpc(bool huntPlayer);
  void SpawnOp() { SpawnNpc(true); }
  void Unregister(NpcAi& npc);
  std::vector<NpcAi*> LiveNpcs();
  int LiveCount() { return static_cast<int>(LiveNpcs().size()); }

  void ForEachNavPlace(const std::function<void(std::string_view field, const GameObject& place)>&
                           visit) const override;

 private:
  std::vector<Ref<NpcAi>> spawned_;
  int nextTemplate_ = 0;
  int nextPoint_ = 0;
};

}  // namespace ds
