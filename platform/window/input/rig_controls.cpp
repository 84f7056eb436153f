/*
 * Finds the on-screen touch controls that are live now and tells which one lies under a point.
 * LiveRigControls matches the children of each active rig to a fixed table by object name and
 * records their screen rectangles. RigControlAt then searches that list, and StickOffset turns a
 * point on a stick into a push. The rectangles are a snapshot, so a list made before the layout
 * changes no longer fits the screen.
 */
#include "platform/window/input/rig_controls.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "platform/engine/world.h"
#include "platform/fps/touch_rig.h"
#include "platform/render/draw_order.h"

namespace ds {

namespace {

// For a stick, input names its pressed state and the two axes carry its push; a button leaves the
// axes empty.
struct Binding {
  std::string_view object;
  RigControl::Kind kind;
  std::string_view input;
  std::string_view axisX = {}, axisY = {};
};

constexpr std::array<Binding, 10> kBindings{{
    {"MoveStick", RigControl::Kind::kStick, "Joystick Move", "Joystick Move X", "Joystick Move Y"},
    {"LookStick", RigControl::Kind::kStick, "Joystick Look", "Joystick Look X", "Joystick Look Y"},
    {"Fire", RigControl::Kind::kButton, "Fire"},
    {"Reload", RigControl::Kind::kButton, "Reload"},
    {"Grenade", RigControl::Kind::kButton, "Throw Grenade"},
    {"Jump", RigControl::Kind::kButton, "Jump"},
    {"Crouch", RigControl::Kind::kButton, "Crouch"},
    {"Use", RigControl::Kind::kButton, "Use"},
    {"Pause", RigControl::Kind::kButton, "Pause"},
    {"Auto", RigControl::Kind::kButton, "Auto Fire"},
}};

// The result points into the constant table and stays valid; null means the object is no control.
const Binding* BindingOf(const GameObject& object) {
  for (const Binding& binding : kBindings) {
    if (binding.object == object.name()) return &binding;
  }
  return nullptr;
}

}  // namespace

glm::vec2 RigControl::StickOffset(glm::vec2 point) const {
  // Half the shorter side is the full push, and at least 1 so that a tiny rectangle cannot cause a
  // division by zero. In a 200 by 100 rectangle, 30 right of and 40 below the centre gives (0.6,
  // -0.8), while 100 to the right gives (2, 0), cut to (1, 0).
  const float radius = std::max(std::min(rect.size().x, rect.size().y) * 0.5f, 1.0f);
  glm::vec2 offset = (point - rect.center()) / radius;
  offset.y = -offset.y;  // the screen counts down, a stick up
  const float length = glm::length(offset);
  return length > 1.0f ? offset / length : offset;
}

std::vector<RigControl> LiveRigControls(const World& world, const CanvasMapping& canvas) {
  std::vector<RigControl> controls;
  ForEachActive(world, [&](GameObject& object) {
    const TouchRig* rig = object.GetComponent<TouchRig>();
    if (!rig || !rig->isActiveAndEnabled()) return;
    // Only direct children are looked at; a control nested deeper is not found. They are added in
    // child order, which RigControlAt relies on to pick the topmost.
    for (std::size_t i = 0; i < object.childCount(); ++i) {
      const GameObject& child = *object.child(i);
      const Binding* binding = BindingOf(child);
      if (!binding || !child.activeInHierarchy()) continue;
      const std::optional<ScreenRect> rect = UiRect(child, canvas);
      if (!rect || rect->size().x <= 0.0f || rect->size().y <= 0.0f) continue;
      controls.push_back({binding->kind, binding->input, binding->axisX, binding->axisY, *rect});
    }
  });
  return controls;
}

// Returns a pointer into the caller's list, good only while that list lives unchanged, or null
// when the point is on no control.
const RigControl* RigControlAt(const std::vector<RigControl>& controls, glm::vec2 point) {
  // Later children draw over earlier ones.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (it->rect.Contains(point)) return &*it;
  }
  return nullptr;
}

}  // namespace ds
