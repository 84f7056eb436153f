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

// The body an NPC's shots and sight start inside: the object of the nearest
// NPC AI at or above `object`, else `object` itself. Never the scene root it
// is placed under: a level's walls and its other enemies stop its shots.
GameObject& NpcBody(GameObject& object);

// True when `object` is `root` or sits anywhere below it.
bool IsPartOf(const GameObject& object, const GameObject& root);

}  // namespace ds
