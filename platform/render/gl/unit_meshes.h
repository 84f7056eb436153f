#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/gl/draw_list.h"

namespace ds {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Triangles of a unit shape, counter-clockwise seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

MeshData MakeUnitMesh(UnitShape shape);

}  // namespace ds
