#pragma once

#include <string_view>

#include "platform/engine/host.h"
#include "platform/fps/input_source.h"

namespace ds {

// The touch-controls layer: named axes, buttons and sticks, by the input
// names of input_names.h ("Fire", "Joystick Move X", "Mouse X"). The game's
// input bridge reads it; tests, scenarios and the bot set it.
//
// It holds two sources of the same names: the touch rig's on-screen controls
// (`Touch()`) and the device's own keyboard, mouse and gamepad (`Device()`;
// headless, tests and scenarios set it; a window will feed it). While a touch
// rig is active (a `TouchRig` that is enabled on an object active in the
// hierarchy) every read answers from the touch source, otherwise from the
// device source. The sources keep their own state: a key held on the keyboard
// stays held while the rig is shown, and reads as held again once it is
// hidden. Each source attributes its presses and releases to frames as
// `InputSource` says.
class TouchInput : public HostService {
 public:
  explicit TouchInput(Host& host);

  InputSource& Touch() { return touch_; }
  InputSource& Device() { return device_; }
  // The source the reads answer from now.
  InputSource& Current() { return RigActive() ? touch_ : device_; }
  const InputSource& Current() const { return RigActive() ? touch_ : device_; }
  bool RigActive() const { return activeRigs_ > 0; }

  // Set the source being read now, as the player in front of the screen
  // would: on the rig while one is shown, else on the device.
  void SetAxis(std::string_view name, float value) { Current().SetAxis(name, value); }
  void SetAxis(std::string_view name, float processed, float raw) {
    Current().SetAxis(name, processed, raw);
  }
  void SetButton(std::string_view name, bool held) { Current().SetButton(name, held); }
  void SetStickPressed(std::string_view name, bool pressed) {
    Current().SetStickPressed(name, pressed);
  }

  float GetAxis(std::string_view name) const { return Current().GetAxis(name); }
  float GetAxisRaw(std::string_view name) const { return Current().GetAxisRaw(name); }
  bool GetButton(std::string_view name) const { return Current().GetButton(name); }
  bool GetButtonDown(std::string_view name) const { return Current().GetButtonDown(name); }
  bool GetButtonUp(std::string_view name) const { return Current().GetButtonUp(name); }
  bool IsStickPressed(std::string_view name) const { return Current().IsStickPressed(name); }

  // Called by `TouchRig` as it goes live and leaves.
  void RigShown() { ++activeRigs_; }
  void RigHidden() { --activeRigs_; }

 private:
  InputSource touch_;
  InputSource device_;
  int activeRigs_ = 0;
};

}  // namespace ds
