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
  // Pose relative to the body, as last given to Bullet.
  glm::vec3 offset{0.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace ds
