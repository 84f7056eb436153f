#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "platform/fps/touch_input.h"

namespace ds {

// Writes what the window's devices hold into the touch-controls layer. The
// keyboard, mouse and gamepad go into both of its sources, and fingers on the
// on-screen rig into the touch source only: whichever source the game reads
// (the rig's while it is shown, the device's while it is hidden), a key held
// on the keyboard moves the player, and nothing held stays stuck when the
// rig comes or goes.
class InputFeed {
 public:
  enum class From { kDevice, kFinger };

  explicit InputFeed(TouchInput& input) : input_(input) {}

  // A button is held while anything holds it: two keys bound to "Crouch",
  // or a finger on the fire button while the mouse button is down.
  // Names are the static input names of the bindings, which outlive this.
  void Hold(std::string_view button, From from);
  void Let(std::string_view button, From from);

  // Axes and sticks reach the sources at the next `Flush`. A finger's value
  // wins over a device's until `LetAxis` hands the axis back.
  void SetAxis(std::string_view axis, float value, From from);
  void LetAxis(std::string_view axis);
  void SetStick(std::string_view stick, bool pressed, From from);
  void Flush();

 private:
  struct Held {
    int device = 0;
    int finger = 0;
  };
  struct Value {
    float device = 0.0f;
    std::optional<float> finger;
  };
  struct Pressed {
    bool device = false;
    bool finger = false;
  };

  void Write(std::string_view button, const Held& held);

  TouchInput& input_;
  std::map<std::string_view, Held> buttons_;
  std::map<std::string_view, Value> axes_;
  std::map<std::string_view, Pressed> sticks_;
};

}  // namespace ds
