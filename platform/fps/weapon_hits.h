#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/fps/hit.h"
#include "platform/physics/physics_world.h"

namespace ds {

class GameObject;

// The nearest collider along a ray that does not belong to `shooter`'s own
// hierarchy: a gun's ray starts inside its owner's body, which must not stop it.
std::optional<RaycastHit> CastShot(PhysicsWorld& physics, glm::vec3 origin, glm::vec3 direction,
                                   float range, const GameObject* shooter,
                                   std::uint32_t layerMask = kDefaultRaycastLayers);

// Hands `hit` to every HitReceiver on `target`; returns how many took it.
int DeliverHit(GameObject& target, const Hit& hit);

// True when `object` is `root` or sits anywhere below it.
bool IsPartOf(const GameObject& object, const GameObject& root);

}  // namespace ds
