#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ds {

class World;
struct RenderSettings;

// The unit shapes everything is drawn from: a box of side 1, a sphere and
// a cylinder (along y) of diameter 1, a plane of side 1 facing up. A
// capsule is a cylinder with a sphere at each end.
enum class UnitShape { kBox, kSphere, kCylinder, kPlane };
inline constexpr std::size_t kUnitShapeCount = 4;

// One shape to draw: the unit shape's model matrix, its colour, and how
// many depth-buffer steps it is pulled towards the eye. Scenes lay floors
// flush on the ground (a street's top on the sand's), so each thin slab
// sits a few steps above the slabs before it in scene order, the way the
// scene's draw order puts a later object over an earlier one.
struct ShapeInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  float depthBias = 0.0f;
};

struct PointLight {
  glm::vec3 position{0.0f};
  glm::vec3 color{0.0f};  // already times the intensity
};

// What the world looks like this frame, batched by unit shape. Made again
// after every frame from the live objects, so fragments, ragdolls and the
// kill camera's bullet show where physics and the game left them.
struct DrawList {
  std::array<std::vector<ShapeInstance>, kUnitShapeCount> shapes;
  std::vector<PointLight> lights;

  std::vector<ShapeInstance>& Of(UnitShape shape) {
    return shapes[static_cast<std::size_t>(shape)];
  }
  const std::vector<ShapeInstance>& Of(UnitShape shape) const {
    return shapes[static_cast<std::size_t>(shape)];
  }
  std::size_t size() const;
  void Clear();
};

// Fills `list` from every active object: each live MeshRenderer's shape and
// every fragment (a loose box body with no renderer of its own), coloured
// from the palette; each lit scene Light. Keeps the vectors' storage.
void CollectDrawList(const World& world, const RenderSettings& settings, DrawList& list);

}  // namespace ds
