#include "platform/fps/weapon_hits.h"

#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace ds {

namespace {
// Enough to step past a shooter built from several hit boxes.
constexpr int kMaxSkippedColliders = 16;
constexpr float kStepPastHit = 1e-3f;
}  // namespace

bool IsPartOf(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

std::optional<RaycastHit> CastShot(PhysicsWorld& physics, glm::vec3 origin, glm::vec3 direction,
                                   float range, const GameObject* shooter,
                                   std::uint32_t layerMask) {
  const glm::vec3 dir = glm::normalize(direction);
  float travelled = 0.0f;
  for (int i = 0; i < kMaxSkippedColliders && travelled < range; ++i) {
    auto hit = physics.Raycast(origin + dir * travelled, dir, range - travelled, layerMask);
    if (!hit) return std::nullopt;
    hit->distance += travelled;
    if (!shooter || !IsPartOf(hit->collider->gameObject(), *shooter)) return hit;
    travelled = hit->distance + kStepPastHit;
  }
  return std::nullopt;
}

int DeliverHit(GameObject& target, const Hit& hit) {
  // Collected first: a receiver may add or remove components while it reacts.
  std::vector<HitReceiver*> receivers;
  for (std::size_t i = 0; i < target.componentCount(); ++i) {
    if (auto* r = dynamic_cast<HitReceiver*>(target.component(i))) receivers.push_back(r);
  }
  for (HitReceiver* r : receivers) r->ReceiveHit(hit);
  return static_cast<int>(receivers.size());
}

}  // namespace ds
