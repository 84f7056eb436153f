#pragma once

#include <string>

#include "controls/input_control.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace ds {

// Auto-sprint: once the move stick has been held for `Walk_Threshold`
// seconds of game time, the input bridge's sprint flag is raised; letting go
// of the stick lowers it and starts the count again. It writes after the
// bridge's refresh in the same frame, which would otherwise undo it.
class RunControl : public Component {
 public:
  static constexpr std::string_view kTypeName = "RunControl";
  static void Describe(TypeBuilder<RunControl>& t);
  static constexpr int kEarlyFrameOrder = 1;  // after InputControl (0)

  void OnFirstFrame() override;
  void OnEarlyFrame() override;

  std::string _TouchJoystick;  // the move stick's name in the touch controls
  Ref<InputControl> InputComponent;
  float Walk_Threshold = 0.0f;
  float timer = 0.0f;
};

}  // namespace ds
