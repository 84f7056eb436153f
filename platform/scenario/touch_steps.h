#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace ds {

class Host;
class TouchInput;

// The scenario steps that work the touch-controls layer as a player does:
// press, hold and release a button, hold a stick or an axis. They write the
// source the layer reads now: the on-screen controls while a touch rig is
// shown, else the device's own (a player at a keyboard). Letting go (a
// release, a stick or an axis back at 0) lets go on both sources, so that a
// rig shown or hidden since the hold leaves nothing held where it is not read.
class TouchSteps {
 public:
  explicit TouchSteps(Host& host);

  // Down for one frame of `seconds`, then up, as a thumb taps it. A button
  // still held from `Hold` is lifted first, so the tap is still a press.
  void Press(std::string_view button, float seconds);
  void Hold(std::string_view button);
  void Release(std::string_view button);
  // Both axes of the stick ("Joystick Move X", "Joystick Move Y"), and the
  // stick pressed while it is off centre, as a finger holds it.
  void Stick(std::string_view stick, glm::vec2 position);
  void Axis(std::string_view axis, float value);

 private:
  Host& host_;
  TouchInput& input_;
};

}  // namespace ds
