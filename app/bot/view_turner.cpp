#include "app/bot/view_turner.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/fps/look_controller.h"

namespace ds::bot {

namespace {

// The share of the remaining turn asked for each frame, as the scenarios'
// aimer asks: the view closes in whichever runs first in a frame.
constexpr float kShareOfTurn = 0.5f;

float Yaw(glm::vec3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

float Pitch(glm::vec3 direction) {
  const glm::vec3 unit = glm::normalize(direction);
  return glm::degrees(std::asin(std::clamp(unit.y, -1.0f, 1.0f)));
}

}  // namespace

float ViewTurner::Towards(glm::vec3 point, bool level) {
  const Camera* camera = Camera::Main(host_.world());
  const LookController* look =
      camera ? camera->gameObject().GetComponent<LookController>() : nullptr;
  if (!look || look->sensitivity == 0.0f) {
    Still();
    return 180.0f;
  }
  const glm::vec3 forward = camera->transform().forward();
  glm::vec3 toPoint = point - camera->transform().position();
  if (level) toPoint.y = 0.0f;
  if (glm::length(toPoint) < 1e-3f) {
    Still();
    return 0.0f;
  }
  const float yaw = std::remainder(Yaw(toPoint) - Yaw(forward), 360.0f);
  const float pitch = Pitch(toPoint) - Pitch(forward);
  const float unitsPerDegree = kShareOfTurn / look->sensitivity;
  touch_.Axis("Mouse X", yaw * unitsPerDegree);
  touch_.Axis("Mouse Y", pitch * unitsPerDegree);
  return std::hypot(yaw, pitch);
}

void ViewTurner::Still() {
  touch_.Axis("Mouse X", 0.0f);
  touch_.Axis("Mouse Y", 0.0f);
}

}  // namespace ds::bot
