#pragma once

#include <glm/vec3.hpp>

namespace ds {

// The look input ("Mouse X", "Mouse Y") that turns a view facing `forward`
// a share of the way towards `toTarget`, for a look controller that turns
// `sensitivity` degrees per unit of input. Asking for half the remaining
// turn each frame closes in whether the input bridge runs before the look
// controller in a frame or after; scenarios' `aim at` and the bot both turn
// the view this way.
struct LookTurn {
  float x = 0.0f;        // "Mouse X"
  float y = 0.0f;        // "Mouse Y"
  float degrees = 0.0f;  // how far off the view still is, yaw and pitch together

  static LookTurn Toward(glm::vec3 forward, glm::vec3 toTarget, float sensitivity);
  // Degrees above the horizon, as the look controller tilts the view.
  static float Pitch(glm::vec3 direction);
};

}  // namespace ds
