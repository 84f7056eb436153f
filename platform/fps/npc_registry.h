#pragma once

#include <vector>

#include "platform/engine/host.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"

namespace ds {

class NpcAi;

// The NPCs alive in the world. An NPC joins when it is enabled; the game's
// damage component takes it out at death, and a destroyed NPC drops out by
// itself.
class NpcRegistry : public HostService {
 public:
  explicit NpcRegistry(Host&) {}

  void Register(NpcAi& npc);
  void Unregister(NpcAi& npc);
  bool Contains(const NpcAi& npc) const;
  std::vector<NpcAi*> Npcs() const;
  // Hands out 0, 1, ..., turns - 1, 0, ... to NPCs as they arrive, so that
  // work done every few frames is spread evenly over the frames.
  int TakeTurn(int turns) { return static_cast<int>(nextTurn_++ % static_cast<unsigned>(turns)); }
  // The object tagged "Player", one lookup for every NPC: the scene is
  // searched again only when the one found before is gone, hidden or retagged.
  GameObject* Player(const World& world);

 private:
  std::vector<Ref<NpcAi>> npcs_;
  ObjectRef player_;
  unsigned nextTurn_ = 0;  // wraps harmlessly
};

}  // namespace ds
