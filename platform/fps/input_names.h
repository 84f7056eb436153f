#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/fps/input_state.h"

namespace ds {

// One control of the input record by the name the framework gives it
// ("pausePress", "fireHold", "moveY"): a flag or an axis, never both. (Not
// named InputControl: that is the game's input bridge component.)
struct RecordControl {
  bool* flag = nullptr;
  float* axis = nullptr;
  explicit operator bool() const { return flag || axis; }
};

// The control called `name` in `record`; empty for a name the record lacks.
RecordControl FindInputControl(InputRecord& record, std::string_view name);
// Every control's name, for hints on a misspelt one.
std::vector<std::string_view> InputControlNames();
// True for a control that holds a value (an axis) rather than a flag.
bool IsInputAxis(std::string_view name);

// What an input name of the touch-controls layer is: a button (held, pressed,
// released), an axis (a value), or a stick, whose two axes are its name with
// " X" and " Y" ("Joystick Move" moves "Joystick Move X" and "Joystick Move Y")
// and which is pressed while a finger holds it.
enum class TouchInputKind { kButton, kAxis, kStick };

// The kind of the touch-controls layer's input `name` ("Fire", "Mouse X",
// "Joystick Move"), or nothing for a name the layer does not have.
std::optional<TouchInputKind> FindTouchInput(std::string_view name);
// Every touch input name of that kind, for hints on a misspelt one.
std::vector<std::string_view> TouchInputNames(TouchInputKind kind);

}  // namespace ds
