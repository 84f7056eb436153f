#pragma once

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

}  // namespace ds
