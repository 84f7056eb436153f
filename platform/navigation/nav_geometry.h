#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace ds {

class Collider;
class World;

// The triangles a navigation mesh is built from: the scene's static colliders
// (no rigid body, not triggers, not on an agent or the player), each as the box around its
// shape. Spheres and capsules count as their boxes: level designers build
// walkable ground and walls from boxes.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  int colliders = 0;

  // An oriented box: `size` about `center` in the space of `toWorld`.
  void AddBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size);
  bool empty() const { return triangles.empty(); }
  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

// Whether `collider` is part of the level the mesh is made from.
bool IsStaticObstacle(const Collider& collider);

// Every live static collider of `world`.
NavGeometry CollectStaticGeometry(const World& world);

// A fingerprint of the same colliders and where they stand: the mesh is
// rebuilt only when it changes.
std::uint64_t StaticGeometryKey(const World& world);

}  // namespace ds
