/*
 * Turns touches on the rig into held inputs on the feed. Down looks for a control under the finger
 * and records it in held_ under the finger's id. Move and Up work from that record and don't look
 * at the rig again, so a finger keeps its control wherever it slides.
 */
#include "platform/window/input/touch_fingers.h"

namespace ds {

using From = InputFeed::From;

bool TouchFingers::Down(std::int64_t finger, glm::vec2 point, const World& world,
                        const CanvasMapping& canvas) {
  const std::vector<RigControl> controls = LiveRigControls(world, canvas);
  const RigControl* control = RigControlAt(controls, point);
  // A second finger on a control that one already holds changes nothing.
  if (!control || Holds(control->input)) return control != nullptr;
  // The map holds a copy of the control, so `controls` may go at the end of this call and the
  // stick's rect stays where it was when touched.
  held_.insert_or_assign(finger, *control);
  if (control->kind == RigControl::Kind::kStick) {
    feed_.SetStick(control->input, true, From::kFinger);
    Steer(*control, point);
  } else {
    feed_.Hold(control->input, From::kFinger);
  }
  return true;
}

void TouchFingers::Move(std::int64_t finger, glm::vec2 point) {
  auto it = held_.find(finger);
  if (it != held_.end() && it->second.kind == RigControl::Kind::kStick) Steer(it->second, point);
}

void TouchFingers::Up(std::int64_t finger) {
  auto it = held_.find(finger);
  if (it == held_.end()) return;
  const RigControl& control = it->second;
  if (control.kind == RigControl::Kind::kStick) {
    feed_.SetStick(control.input, false, From::kFinger);
    // Centred, then back to whatever the gamepad says.
    feed_.SetAxis(control.axisX, 0.0f, From::kFinger);
    feed_.SetAxis(control.axisY, 0.0f, From::kFinger);
    // The flush comes before LetAxis, so the zeros go out while the finger still holds the axes.
    feed_.Flush();
    feed_.LetAxis(control.axisX);
    feed_.LetAxis(control.axisY);
  } else {
    feed_.Let(control.input, From::kFinger);
  }
  // Erased last, because `control` refers into this entry.
  held_.erase(it);
}

// Up erases the entry it finds, so taking the first one each time ends the loop and leaves no
// iterator into an erased entry.
void TouchFingers::LetAll() {
  while (!held_.empty()) Up(held_.begin()->first);
}

bool TouchFingers::Holds(std::string_view input) const {
  for (const auto& [finger, control] : held_) {
    if (control.input == input) return true;
  }
  return false;
}

void TouchFingers::Steer(const RigControl& stick, glm::vec2 point) {
  const glm::vec2 offset = stick.StickOffset(point);
  feed_.SetAxis(stick.axisX, offset.x, From::kFinger);
  feed_.SetAxis(stick.axisY, offset.y, From::kFinger);
}

}  // namespace ds
