/*
 * Holds the view as two angles and rebuilds the rotations from them when look input arrives, so
 * rounding does not pile up in the transforms. ReadAngles takes both angles from the camera again
 * on each enabling, before OnFrame adds to them.
 */
#include "platform/fps/look_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/host.h"
#include "platform/fps/framework_keys.h"
#include "platform/fps/input_state.h"

namespace ds {

void LookController::Describe(TypeBuilder<LookController>& t) {
  t.Field("playerObj", &LookController::playerObj)
      .Field("sensitivity", &LookController::sensitivity)
      .Field("minimumPitch", &LookController::minimumPitch)
      .Field("maximumPitch", &LookController::maximumPitch);
}

void LookController::OnFirstFrame() {
  sensitivity = store().GetFloat(framework_keys::kSensitivity);
}

void LookController::OnEnabled() {
  ReadAngles();
}

void LookController::OnFrame() {
  // A paused game does not turn the view.
  if (time().timeScale() == 0.0f) return;
  const InputRecord& input = host().Service<InputState>().record;
  if (input.lookX == 0.0f && input.lookY == 0.0f) return;
  // The remainder keeps its sign: 350 plus a turn of 20 becomes 10, and -350 minus 20 becomes -10.
  yaw_ = std::fmod(yaw_ + input.lookX * sensitivity, 360.0f);
  pitch_ = std::clamp(pitch_ + input.lookY * sensitivity, minimumPitch, maximumPitch);

  const glm::quat turn = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0));
  // A positive turn about x tips the view down, so looking up is negative.
  const glm::quat tilt = glm::angleAxis(glm::radians(-pitch_), glm::vec3(1, 0, 0));
  GameObject* body = Body();
  // With a separate body the camera holds only the tilt, so it must hang below that body for the
  // yaw to reach it.
  if (body && body != &gameObject()) {
    body->transform().SetRotation(turn);
    transform().SetLocalRotation(tilt);
  } else {
    transform().SetRotation(turn * tilt);
  }
}

GameObject* LookController::Body() const {
  if (GameObject* player = playerObj.Get()) return player;
  return gameObject().parent();
}

void LookController::ReadAngles() {
  const glm::vec3 view = transform().forward();
  yaw_ = glm::degrees(std::atan2(view.x, view.z));
  // Rounding can leave view.y just outside [-1, 1], where asin gives NaN; the inner clamp prevents
  // that.
  pitch_ = std::clamp(glm::degrees(std::asin(std::clamp(view.y, -1.0f, 1.0f))), minimumPitch,
                      maximumPitch);
}

}  // namespace ds
