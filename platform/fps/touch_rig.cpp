#include "platform/fps/touch_rig.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine/host.h"
#include "platform/fps/touch_input.h"
#include "platform/ui/rect_transform.h"

namespace ds {

namespace {

struct Stick {
  std::string_view object;
  std::string_view axisX, axisY;
};

constexpr std::array<Stick, 2> kSticks{{
    {"MoveStick", "Joystick Move X", "Joystick Move Y"},
    {"LookStick", "Joystick Look X", "Joystick Look Y"},
}};

}  // namespace

TouchRig::~TouchRig() {
  if (shownOn_) shownOn_->RigHidden();
}

void TouchRig::OnEnabled() {
  if (shownOn_) return;
  shownOn_ = &host().Service<TouchInput>();
  shownOn_->RigShown();
}

void TouchRig::OnDisabled() {
  if (!shownOn_) return;
  shownOn_->RigHidden();
  shownOn_ = nullptr;
}

// The knob is off the stick's centre by the stick's axes in stick radii (half
// the stick's shorter side), as a finger pushes them; centred at rest.
void TouchRig::OnFrame() {
  const InputSource& touch = host().Service<TouchInput>().Touch();
  for (const Stick& stick : kSticks) {
    GameObject* base = gameObject().Find(stick.object);
    GameObject* knob = base ? base->Find("Knob") : nullptr;
    auto* area = base ? base->GetComponent<RectTransform>() : nullptr;
    auto* place = knob ? knob->GetComponent<RectTransform>() : nullptr;
    if (!area || !place) continue;
    const float radius = std::min(area->sizeDelta.x, area->sizeDelta.y) * 0.5f;
    place->anchoredPosition =
        glm::vec2(touch.GetAxis(stick.axisX), touch.GetAxis(stick.axisY)) * radius;
  }
}

}  // namespace ds
