/*
 * Builds the vertices and triangle indices of each unit shape, centred on the origin. Flat faces
 * get vertices of their own so that their normals stay sharp, while curved sides share vertices
 * between neighbouring segments and so shade smoothly. The order of the indices matters: the
 * renderer culls by winding, and a reversed triangle would vanish from outside.
 */
#include "platform/render/gl/unit_meshes.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace ds {

namespace {

constexpr int kAround = 16;  // segments round a sphere or cylinder
constexpr int kRings = 10;   // a sphere's rings from pole to pole

// The corners must run counter-clockwise seen from the side the normal points to; they are split
// into the triangles a, b, c and a, c, d.
void Quad(MeshData& mesh, glm::vec3 normal, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
  for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(first + i));
}

MeshData Box() {
  MeshData mesh;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h * side;  // flips the winding with the side
      const glm::vec3 c = n * h;
      // For axis 0 and side +1, u runs along y and v along z, and y cross z is +x, which points
      // outward. On side -1 v is negated, and the product becomes -x.
      Quad(mesh, n, c - u - v, c + u - v, c + u + v, c - u + v);
    }
  }
  return mesh;
}

MeshData Sphere() {
  MeshData mesh;
  // Both loops include their last step: 10 bands need 11 rows, and the 17th vertex of a row
  // repeats the first to close the seam. That makes 187 vertices, well within 16-bit indices.
  for (int ring = 0; ring <= kRings; ++ring) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
    for (int i = 0; i <= kAround; ++i) {
      const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kAround;
      const glm::vec3 n(std::sin(polar) * std::cos(around), std::cos(polar),
                        std::sin(polar) * std::sin(around));
      mesh.vertices.push_back({n * 0.5f, n});
    }
  }
  for (int ring = 0; ring < kRings; ++ring) {
    for (int i = 0; i < kAround; ++i) {
      // Here a is a vertex and b the one straight below it: ring 1 and i = 2 give a = 19 and b =
      // 36.
      const int a = ring * (kAround + 1) + i;
      const int b = a + kAround + 1;
      for (int k : {a, a + 1, b, a + 1, b + 1, b})
        mesh.indices.push_back(static_cast<std::uint16_t>(k));
    }
  }
  return mesh;
}

MeshData Cylinder() {
  MeshData mesh;
  for (int i = 0; i <= kAround; ++i) {
    const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kAround;
    const glm::vec3 n(std::cos(around), 0.0f, std::sin(around));
    // Vertices come in pairs, bottom at 2i and top at 2i + 1, which the index loop below relies
    // on.
    mesh.vertices.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
    mesh.vertices.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
  }
  for (int i = 0; i < kAround; ++i) {
    const int a = 2 * i;
    for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2})
      mesh.indices.push_back(static_cast<std::uint16_t>(k));
  }
  // The caps repeat the rim with vertical normals. The angle runs from x towards z, so the top cap
  // takes its rim points in reverse order to face up.
  for (float side : {-1.0f, 1.0f}) {
    const auto centre = static_cast<std::uint16_t>(mesh.vertices.size());
    const glm::vec3 n(0.0f, side, 0.0f);
    mesh.vertices.push_back({n * 0.5f, n});
    for (int i = 0; i <= kAround; ++i) {
      const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kAround;
      mesh.vertices.push_back(
          {glm::vec3(std::cos(around) * 0.5f, side * 0.5f, std::sin(around) * 0.5f), n});
    }
    for (int i = 0; i < kAround; ++i) {
      const int a = centre + 1 + i;
      if (side > 0) {
        for (int k : {static_cast<int>(centre), a + 1, a})
          mesh.indices.push_back(static_cast<std::uint16_t>(k));
      } else {
        for (int k : {static_cast<int>(centre), a, a + 1})
          mesh.indices.push_back(static_cast<std::uint16_t>(k));
      }
    }
  }
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  Quad(mesh, {0, 1, 0}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
  return mesh;
}

}  // namespace

MeshData MakeUnitMesh(UnitShape shape) {
  switch (shape) {
    case UnitShape::kBox:
      return Box();
    case UnitShape::kSphere:
      return Sphere();
    case UnitShape::kCylinder:
      return Cylinder();
    case UnitShape::kPlane:
      return Plane();
  }
  return {};
}

}  // namespace ds
