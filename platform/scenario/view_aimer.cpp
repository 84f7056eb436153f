/*
 * Turns the player's view onto an object by feeding look input and running frames, so the game's
 * own look code does the turning. Each pass measures the angle, stops if it is small enough, and
 * otherwise sets the axes for one more frame. An empty result means success; text gives the reason
 * for giving up.
 */
#include "platform/scenario/view_aimer.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/fps/look_controller.h"
#include "platform/scenario/look_turn.h"

namespace ds {

namespace {

float AngleBetween(glm::vec3 a, glm::vec3 b) {
  // atan2 keeps small angles exact where acos of a dot product would not.
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

std::string Degrees(double degrees) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f degrees", degrees);
  return text;
}

}  // namespace

// The axes are zeroed here, after every way out of the loop, or the view would go on turning in
// later steps.
std::optional<std::string> ViewAimer::Aim(GameObject& target, double within, float frameSeconds) {
  std::optional<std::string> why = TurnTowards(target, within, frameSeconds);
  touch_.Axis("Mouse X", 0.0f);
  touch_.Axis("Mouse Y", 0.0f);
  return why;
}

std::optional<std::string> ViewAimer::TurnTowards(GameObject& target, double within,
                                                  float frameSeconds) {
  // The frames run below may destroy the target, so it is held through a reference that can be
  // tested on each pass.
  const ObjectRef aimedAt(&target);
  std::optional<glm::vec3> firstForward;
  for (int frame = 0;; ++frame) {
    if (!aimedAt) return "the object is gone";
    // Asked again each frame: a scene may switch its main camera.
    const Camera* camera = Camera::Main(host_.world());
    if (!camera) return "no main camera (an enabled Camera on an object tagged MainCamera)";
    const glm::vec3 forward = camera->transform().forward();
    const glm::vec3 toTarget = aimedAt->transform().position() - camera->transform().position();
    // With almost no distance there is no direction to measure an angle against.
    if (glm::length(toTarget) < 1e-4f) return "the object is where the camera is";
    const float off = AngleBetween(forward, toTarget);
    if (off <= within) return std::nullopt;
    if (!firstForward) firstForward = forward;
    // The limit is tested after measuring, so the last frame's turn still counts: a limit of 3
    // would allow three turns and four measurements.
    if (frame == kFrameLimit) {
      return WhyItIsOutOfReach(*camera, toTarget, off, *firstForward, within);
    }
    // This must come before the turn is computed, which uses the LookController without a null
    // check and needs its sensitivity. It is repeated each pass because a frame can change either.
    if (auto why = WhyTheViewCannotTurn(*camera)) return why;

    // The turn starts from the present direction each time, so whatever the last frame left over
    // is corrected in the next.
    const LookTurn turn = LookTurn::Toward(
        forward, toTarget, camera->gameObject().GetComponent<LookController>()->sensitivity);
    touch_.Axis("Mouse X", turn.x);
    touch_.Axis("Mouse Y", turn.y);
    host_.RunFrames(1, frameSeconds);
  }
}

// Adds the likeliest cause to the remaining angle. A view that never moved is tested first, since
// tilt limits would not explain it. With limits of -60 and 60, a target 75 degrees up is reported
// as beyond the tilt.
std::string ViewAimer::WhyItIsOutOfReach(const Camera& camera, glm::vec3 toTarget, float off,
                                         glm::vec3 firstForward, double within) const {
  std::string why = "still " + Degrees(off) + " off after " + std::to_string(kFrameLimit) +
                    " frames, wanted within " + Degrees(within);
  const LookController* look = camera.gameObject().GetComponent<LookController>();
  const float up = LookTurn::Pitch(toTarget);
  if (AngleBetween(firstForward, camera.transform().forward()) < 0.01f) {
    why += ": the view did not turn; is there an input bridge on the player?";
  } else if (look && (up < look->minimumPitch || up > look->maximumPitch)) {
    why += ": it is " + Degrees(up) + " up, and the view tilts from " +
           Degrees(look->minimumPitch) + " to " + Degrees(look->maximumPitch);
  }
  return why;
}

// Returns the first obstacle found, or nothing when the view can turn. The missing controller
// comes first because the later tests read from it.
std::optional<std::string> ViewAimer::WhyTheViewCannotTurn(const Camera& camera) const {
  const LookController* look = camera.gameObject().GetComponent<LookController>();
  const std::string where = "'" + camera.gameObject().Path() + "'";
  if (!look) {
    return "the main camera " + where +
           " has no LookController: 'aim at' turns the view through the look input";
  }
  if (!look->isActiveAndEnabled()) {
    return "the LookController on " + where + " is switched off: the view does not turn";
  }
  if (look->sensitivity == 0.0f) {
    return "the look sensitivity on " + where +
           " is 0 (the store's \"Sensitivity\"): the view does not turn";
  }
  if (host_.clock().timeScale() == 0.0f) {
    return std::string("game time is paused (time scale 0): the view does not turn");
  }
  return std::nullopt;
}

}  // namespace ds
