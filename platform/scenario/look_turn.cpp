/*
 * Converts the angle between two directions into mouse input that covers half of it.
 */
#include "platform/scenario/look_turn.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace ds {

namespace {

constexpr float kShareOfTurn = 0.5f;

float Yaw(glm::vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

float LookTurn::Pitch(glm::vec3 direction) {
  const glm::vec3 unit = glm::normalize(direction);
  // Rounding can push unit.y just past 1, where asin gives NaN.
  return glm::degrees(std::asin(std::clamp(unit.y, -1.0f, 1.0f)));
}

LookTurn LookTurn::Toward(glm::vec3 forward, glm::vec3 toTarget, float sensitivity) {
  // Takes the short way round: from 170 to -170 degrees, -340 becomes 20.
  const float yaw = std::remainder(Yaw(toTarget) - Yaw(forward), 360.0f);
  const float pitch = Pitch(toTarget) - Pitch(forward);
  // At sensitivity 2, 40 degrees asks for 10 units.
  const float unitsPerDegree = kShareOfTurn / sensitivity;
  return {yaw * unitsPerDegree, pitch * unitsPerDegree, std::hypot(yaw, pitch)};
}

}  // namespace ds
