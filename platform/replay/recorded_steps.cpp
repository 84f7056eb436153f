#include "platform/replay/recorded_steps.h"

namespace ds {

bool RecordedByText(const ScenarioStep& step) {
  using Kind = ScenarioStep::Kind;
  if (step.IsExpectation()) return false;
  switch (step.kind) {
    case Kind::kLoad:
    case Kind::kLoadInBackground:
    case Kind::kFrames:
    case Kind::kSeconds:
    case Kind::kTap:
    case Kind::kPress:
    case Kind::kInput:
    case Kind::kPressButton:
    case Kind::kHold:
    case Kind::kRelease:
    case Kind::kStick:
    case Kind::kAxis:
    case Kind::kAimAt:
    case Kind::kKey:
    // It only waits on the network; what the answers change arrives on the
    // frame loop.
    case Kind::kWaitForWeb:
      return false;
    default:
      return true;
  }
}

}  // namespace ds
