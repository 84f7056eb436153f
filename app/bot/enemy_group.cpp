/*
 * Tries each position as the middle of a circle and keeps the fullest one, comparing all pairs, so
 * the cost grows with the square of the count.
 */
#include "app/bot/enemy_group.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace ds::bot {

namespace {

bool Near(glm::vec3 a, glm::vec3 b, float radius) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z)) <= radius;
}

}  // namespace

EnemyGroup DensestGroup(std::span<const glm::vec3> positions, float radius) {
  EnemyGroup best;
  for (const glm::vec3& around : positions) {
    EnemyGroup group;
    for (const glm::vec3& other : positions) {
      if (!Near(around, other, radius)) continue;
      group.centre += other;
      ++group.size;
    }
    // Strictly larger, so the first group wins a tie and an empty one never reaches the division.
    if (group.size > best.size) {
      group.centre /= static_cast<float>(group.size);
      best = group;
    }
  }
  return best;
}

}  // namespace ds::bot
