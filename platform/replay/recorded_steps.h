#pragma once

#include "platform/scenario/scenario_step.h"

namespace ds {

// Whether a recording keeps a scenario step by its text: the steps that
// change the game other than through its input (call, set, move, write
// store, activate, time scale, SDK events, ...). The others need no text:
// frames are frames, inputs reach the recorder through the touch layer, the
// keyboard, the input record, taps and scene loads, and expectations only
// look (a load an expectation tries is a scene load like any other).
bool RecordedByText(const ScenarioStep& step);

}  // namespace ds
