#pragma once

#include <cstddef>
#include <span>

#include <glm/vec3.hpp>

namespace ds::bot {

// The most enemies that stand together: around the one with the most others
// within `radius` (on the ground plane), the middle of them and how many.
struct EnemyGroup {
  glm::vec3 centre{0.0f};
  std::size_t size = 0;
};

EnemyGroup DensestGroup(std::span<const glm::vec3> positions, float radius);

}  // namespace ds::bot
