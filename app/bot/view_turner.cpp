/*
 * Works out one frame of look input from the main camera's direction to a point and reports the
 * angle reckoned for that turn.
 */
#include "app/bot/view_turner.h"

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/fps/look_controller.h"
#include "platform/scenario/look_turn.h"

namespace ds::bot {

float ViewTurner::Towards(glm::vec3 point, bool level) {
  const Camera* camera = Camera::Main(host_.world());
  const LookController* look =
      camera ? camera->gameObject().GetComponent<LookController>() : nullptr;
  // Without a usable look controller no input can turn the view, so the largest possible angle is
  // returned and the point never seems aimed at.
  if (!look || look->sensitivity == 0.0f) {
    Still();
    return 180.0f;
  }
  const glm::vec3 forward = camera->transform().forward();
  glm::vec3 toPoint = point - camera->transform().position();
  // Dropping the height leaves a horizontal direction, which brings the pitch to the horizon.
  if (level) toPoint.y = 0.0f;
  if (glm::length(toPoint) < 1e-3f) {
    Still();
    return 0.0f;
  }
  const LookTurn turn = LookTurn::Toward(forward, toPoint, look->sensitivity);
  touch_.Axis("Mouse X", turn.x);
  touch_.Axis("Mouse Y", turn.y);
  return turn.degrees;
}

void ViewTurner::Still() {
  touch_.Axis("Mouse X", 0.0f);
  touch_.Axis("Mouse Y", 0.0f);
}

}  // namespace ds::bot
