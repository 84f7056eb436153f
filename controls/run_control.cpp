/*
 * Runs a hold timer each early frame: without a bridge the count stands still, a released stick
 * clears it, a held one adds the frame's time.
 */
#include "controls/run_control.h"

#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/fps/touch_input.h"

namespace ds {

void RunControl::Describe(TypeBuilder<RunControl>& t) {
  t.Field("_TouchJoystick", &RunControl::_TouchJoystick)
      .Field("InputComponent", &RunControl::InputComponent)
      .Field("Walk_Threshold", &RunControl::Walk_Threshold)
      .Field("timer", &RunControl::timer);
}

// An unset bridge is reported here, once; the frames after skip quietly.
void RunControl::OnFirstFrame() {
  timer = 0.0f;
  InputComponent->SetSprintHold(false);
}

void RunControl::OnEarlyFrame() {
  InputControl* input = InputComponent.Get();
  if (!input) return;
  if (!host().Service<TouchInput>().IsStickPressed(_TouchJoystick)) {
    timer = 0.0f;
    input->SetSprintHold(false);
    return;
  }
  timer += time().deltaTime();
  // With a threshold of 0.5 and frames of 0.2 seconds, the third held frame reaches 0.6 and
  // sprints.
  if (timer >= Walk_Threshold) input->SetSprintHold(true);
}

}  // namespace ds
