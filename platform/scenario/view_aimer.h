#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/scenario/touch_steps.h"

namespace ds {

class Camera;
class GameObject;
class Host;

// Aims the main camera at an object the way a player with a mouse does: it
// moves "Mouse X" and "Mouse Y" of the touch-controls layer, which the input
// bridge adds to the look input, frame by frame until the camera's forward
// points at the object. It never turns the camera itself, so it needs the
// bridge and a LookController on the main camera.
class ViewAimer {
 public:
  // Frames it tries before it gives up.
  static constexpr int kFrameLimit = 120;
  // How far off (degrees) passes when the step names no `within`.
  static constexpr double kDefaultDegrees = 1.0;

  explicit ViewAimer(Host& host) : host_(host), touch_(host) {}

  // Nothing once the view points at `target` within `within` degrees; else
  // why it cannot. Runs frames of `frameSeconds` and leaves the mouse still.
  std::optional<std::string> Aim(GameObject& target, double within, float frameSeconds);

 private:
  std::optional<std::string> TurnTowards(GameObject& target, double within, float frameSeconds);
  std::optional<std::string> WhyTheViewCannotTurn(const Camera& camera) const;
  std::string WhyItIsOutOfReach(const Camera& camera, glm::vec3 toTarget, float off,
                                glm::vec3 firstForward, double within) const;

  Host& host_;
  TouchSteps touch_;
};

}  // namespace ds
