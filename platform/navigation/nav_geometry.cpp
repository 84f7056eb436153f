#include "platform/navigation/nav_geometry.h"

#include <algorithm>
#include <array>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/replay/hasher.h"

namespace ds {

namespace {

// Two triangles per face; AddBox winds each one so that Recast sees its
// normal point out of the box, which is how it tells floors from ceilings.
constexpr std::array<int, 36> kBoxTriangles = {
    0, 2, 1, 0, 3, 2,  // bottom (y-)
    4, 5, 6, 4, 6, 7,  // top (y+)
    0, 1, 5, 0, 5, 4,  // z-
    2, 3, 7, 2, 7, 6,  // z+
    0, 4, 7, 0, 7, 3,  // x-
    1, 2, 6, 1, 6, 5,  // x+
};

// Agents and the player walk the mesh; they are not part of the level.
bool OnAWalker(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o->GetComponent<NavAgent>() || o->CompareTag("Player")) return true;
  }
  return false;
}

// The size of the box around a collider's shape, in its object's space.
glm::vec3 BoxSize(const Collider& collider) {
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->size;
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    return glm::vec3(2.0f * sphere->radius);
  }
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    glm::vec3 size(2.0f * capsule->radius);
    if (capsule->direction >= 0 && capsule->direction < 3) {
      size[capsule->direction] = std::max(capsule->height, 2.0f * capsule->radius);
    }
    return size;
  }
  return glm::vec3(0.0f);
}

template <class F>
void ForEachStatic(const World& world, F&& visit) {
  for (const Collider* c : world.FindObjectsOfType<Collider>()) {
    if (c->isActiveAndEnabled() && IsStaticObstacle(*c)) visit(*c);
  }
}

}  // namespace

void NavGeometry::AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size) {
  const int first = vertexCount();
  const glm::vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // Corners 0-3 below, 4-7 above, each ring going x-z-, x+z-, x+z+, x-z+.
    const int ring = i % 4;
    const glm::vec3 local = center + glm::vec3((ring == 1 || ring == 2) ? h.x : -h.x,
                                               i < 4 ? -h.y : h.y, ring >= 2 ? h.z : -h.z);
    const glm::vec4 world = toWorld * glm::vec4(local, 1.0f);
    vertices.insert(vertices.end(), {world.x, world.y, world.z});
  }
  const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(center, 1.0f));
  auto corner = [&](int i) {
    const float* v = &vertices[static_cast<std::size_t>(first + i) * 3];
    return glm::vec3(v[0], v[1], v[2]);
  };
  for (std::size_t t = 0; t < kBoxTriangles.size(); t += 3) {
    int a = kBoxTriangles[t], b = kBoxTriangles[t + 1], c = kBoxTriangles[t + 2];
    const glm::vec3 normal = glm::cross(corner(b) - corner(a), corner(c) - corner(a));
    const glm::vec3 outward = (corner(a) + corner(b) + corner(c)) / 3.0f - middle;
    if (glm::dot(normal, outward) < 0.0f) std::swap(b, c);  // a mirrored transform flips it
    triangles.insert(triangles.end(), {first + a, first + b, first + c});
  }
  ++colliders;
}

bool IsStaticObstacle(const Collider& collider) {
  return !collider.isTrigger && !collider.attachedRigidbody() && !OnAWalker(collider.gameObject());
}

NavGeometry CollectStaticGeometry(const World& world) {
  NavGeometry geometry;
  ForEachStatic(world, [&](const Collider& c) {
    const glm::vec3 size = BoxSize(c);
    if (size.x > 0.0f || size.y > 0.0f || size.z > 0.0f) {
      geometry.AddBox(c.transform().localToWorld(), c.center, size);
    }
  });
  return geometry;
}

std::uint64_t StaticGeometryKey(const World& world) {
  // Only equality within one run matters: the collider's address may go in.
  Hasher key;
  ForEachStatic(world, [&](const Collider& c) {
    key.AddValue(&c);
    key.AddValue(c.transform().localToWorld());
    key.AddValue(c.shapeFields());
    key.AddValue(c.center);
  });
  return key.Digest();
}

}  // namespace ds
