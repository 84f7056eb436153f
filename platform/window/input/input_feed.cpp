#include "platform/window/input/input_feed.h"

namespace ds {

void InputFeed::Hold(std::string_view button, From from) {
  Held& held = buttons_[button];
  ++(from == From::kDevice ? held.device : held.finger);
  Write(button, held);
}

void InputFeed::Let(std::string_view button, From from) {
  Held& held = buttons_[button];
  int& count = from == From::kDevice ? held.device : held.finger;
  if (count > 0) --count;
  Write(button, held);
}

// Written at once, not at the next flush: a key pressed and let go between
// two frames still reads as pressed and released in the next one.
void InputFeed::Write(std::string_view button, const Held& held) {
  input_.Device().SetButton(button, held.device > 0);
  input_.Touch().SetButton(button, held.device > 0 || held.finger > 0);
}

void InputFeed::SetAxis(std::string_view axis, float value, From from) {
  Value& v = axes_[axis];
  if (from == From::kDevice) {
    v.device = value;
  } else {
    v.finger = value;
  }
}

void InputFeed::LetAxis(std::string_view axis) {
  axes_[axis].finger.reset();
}

void InputFeed::SetStick(std::string_view stick, bool pressed, From from) {
  Pressed& p = sticks_[stick];
  (from == From::kDevice ? p.device : p.finger) = pressed;
}

void InputFeed::Flush() {
  for (const auto& [name, v] : axes_) {
    input_.Device().SetAxis(name, v.device);
    input_.Touch().SetAxis(name, v.finger.value_or(v.device));
  }
  for (const auto& [name, p] : sticks_) {
    input_.Device().SetStickPressed(name, p.device);
    input_.Touch().SetStickPressed(name, p.device || p.finger);
  }
}

}  // namespace ds
