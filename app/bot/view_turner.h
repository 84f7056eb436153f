#pragma once

#include <glm/vec3.hpp>

#include "platform/scenario/touch_steps.h"

namespace ds {
class Camera;
class Host;
}  // namespace ds

namespace ds::bot {

// Turns the view the way the scenarios' aimer does, one frame at a time: it
// moves "Mouse X" and "Mouse Y" of the touch-controls layer by a share of
// the turn still to go, which the input bridge hands to the look controller.
class ViewTurner {
 public:
  explicit ViewTurner(Host& host) : host_(host), touch_(host) {}

  // Asks for this frame's share of the turn towards `point`; `level` keeps
  // the view's pitch at the horizon (for walking). Degrees still off.
  float Towards(glm::vec3 point, bool level = false);
  // Lets go of the look input.
  void Still();

 private:
  Host& host_;
  TouchSteps touch_;
};

}  // namespace ds::bot
