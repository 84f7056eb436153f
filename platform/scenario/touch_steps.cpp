/*
 * Writes button and axis values to the touch layer's input sources and leaves them there until
 * another step changes them. Only Press runs a frame; the others take effect in frames run later.
 */
#include "platform/scenario/touch_steps.h"

#include <string>

#include "platform/engine/host.h"
#include "platform/fps/touch_input.h"

namespace ds {

TouchSteps::TouchSteps(Host& host) : host_(host), input_(host.Service<TouchInput>()) {}

void TouchSteps::Press(std::string_view button, float seconds) {
  // The source read as the press lands is the one let go after the frame.
  InputSource& source = input_.Current();
  // Without this lift, a held button would show no change from up to down.
  source.SetButton(button, false);
  source.SetButton(button, true);
  host_.RunFrames(1, seconds);
  source.SetButton(button, false);
}

void TouchSteps::Hold(std::string_view button) {
  input_.Current().SetButton(button, true);
}

void TouchSteps::Release(std::string_view button) {
  input_.Touch().SetButton(button, false);
  input_.Device().SetButton(button, false);
}

void TouchSteps::Stick(std::string_view stick, glm::vec2 position) {
  const bool centred = position == glm::vec2(0.0f);
  for (InputSource* source : {&input_.Touch(), &input_.Device()}) {
    // An off-centre stick goes to the current source alone; a centred one passes this test for
    // both.
    if (!centred && source != &input_.Current()) continue;
    source->SetAxis(std::string(stick) + " X", position.x);
    source->SetAxis(std::string(stick) + " Y", position.y);
    source->SetStickPressed(stick, !centred);
  }
}

void TouchSteps::Axis(std::string_view axis, float value) {
  for (InputSource* source : {&input_.Touch(), &input_.Device()}) {
    // The same rule for one axis: zero reaches both sources.
    if (value != 0.0f && source != &input_.Current()) continue;
    source->SetAxis(axis, value);
  }
}

}  // namespace ds
