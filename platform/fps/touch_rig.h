#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

class TouchInput;

// Marks the touch rig: the on-screen sticks and buttons. It sits on the
// touch-controls canvas object; while it is enabled and its object active in
// the hierarchy, the touch-controls layer answers from the on-screen controls,
// otherwise from the device's own keyboard, mouse and gamepad. Its
// `MoveStick` and `LookStick` children are the "Joystick Move" and "Joystick
// Look" sticks.
class TouchRig : public Component {
 public:
  static constexpr std::string_view kTypeName = "TouchRig";
  static void Describe(TypeBuilder<TouchRig>&) {}

  TouchRig() = default;
  // The world's tear-down runs no callbacks: the rig still leaves the layer.
  ~TouchRig() override;

  void OnEnabled() override;
  void OnDisabled() override;
  // Each on-screen stick's `Knob` child sits where the finger holds it.
  void OnFrame() override;

 private:
  TouchInput* shownOn_ = nullptr;  // the layer this rig is counted in, while live
};

}  // namespace ds
