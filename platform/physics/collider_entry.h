// What the physics world keeps about one live collider.
#pragma once

#include <array>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/handle.h"

class btCollisionShape;

namespace ds {

class Collider;
class PhysicsBody;
class CollisionFilter;

struct ColliderEntry {
  Collider* collider = nullptr;
  Handle handle;
  std::uint64_t seq = 0;  // registration order: every walk over colliders follows it
  const CollisionFilter* filter = nullptr;
  PhysicsBody* body = nullptr;
  btCollisionShape* shape = nullptr;  // owned by the body's compound
  // What the shape was built from.
  int layer = 0;
  bool trigger = false;
  std::array<float, 6> fields{};
  glm::vec3 scale{1.0f};
  // Pose relative to the body that carries it in Bullet (its own, or its
  // group), as last given to Bullet, and its child index there.
  glm::vec3 offset{0.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  int child = -1;
  // Moved relative to that body since the last push: the collider's
  // object's place in the world, from the walk that found the move.
  bool placePending = false;
  glm::vec3 placePosition{0.0f};
  glm::quat placeRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ds
