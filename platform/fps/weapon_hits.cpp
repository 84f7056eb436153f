/*
 * Resolves what a shot strikes and who reacts to it: two helpers walk parent links upward,
 * starting with the object itself, while the others cast the ray and pass the hit on.
 */
#include "platform/fps/weapon_hits.h"

#include <vector>

#include "platform/engine/world.h"
#include "platform/fps/npc_ai.h"
#include "platform/physics/collider.h"

namespace ds {

bool IsPartOf(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

GameObject& NpcBody(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent()) {
    if (o->GetComponent<NpcAi>()) return *o;
  }
  return object;
}

std::optional<RaycastHit> CastShot(PhysicsWorld& physics, glm::vec3 origin, glm::vec3 direction,
                                   float range, const GameObject* shooter,
                                   std::uint32_t layerMask) {
  // Trigger volumes are ignored, so a shot passes through pickup or mission zones instead of
  // stopping at them.
  return physics.Raycast(origin, direction, range, layerMask, QueryTriggers::Ignore, shooter);
}

int DeliverHit(GameObject& target, const Hit& hit) {
  // Collected first: a receiver may add or remove components while it reacts.
  std::vector<HitReceiver*> receivers;
  // The cast finds receivers by interface, whatever their component type, so one object may hold
  // several; 0 returned means nothing here takes hits.
  for (std::size_t i = 0; i < target.componentCount(); ++i) {
    if (auto* r = dynamic_cast<HitReceiver*>(target.component(i))) receivers.push_back(r);
  }
  for (HitReceiver* r : receivers) r->ReceiveHit(hit);
  return static_cast<int>(receivers.size());
}

}  // namespace ds
