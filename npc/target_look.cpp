#include "npc/target_look.h"

#include "platform/engine/world.h"

namespace ds {

void TargetLook::Describe(TypeBuilder<TargetLook>& t) {
  t.Field("Player", &TargetLook::Player);
}

void TargetLook::OnFirstFrame() {
  Player = gameObject().world().FindWithTag("Player");
}

// The point looked at is at the character's own height; a player straight
// overhead gives no direction at all, and the facing stays as it was.
void TargetLook::OnFrame() {
  const GameObject* player = Player.Get();
  if (player == nullptr) return;
  const glm::vec3 at = player->transform().position();
  transform().LookAt({at.x, transform().position().y, at.z});
}

}  // namespace ds
