#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/ui_layout.h"

namespace ds {

class World;

// One on-screen control of a live touch rig, where it is on the screen now.
struct RigControl {
  enum class Kind { kStick, kButton };
  Kind kind;
  std::string_view input;         // "Joystick Move", "Fire"
  std::string_view axisX, axisY;  // a stick's axes: "Joystick Move X", "Joystick Move Y"
  ScreenRect rect;

  // How far a finger's point is from the stick's centre, in stick radii
  // (y up), at most 1 long.
  glm::vec2 StickOffset(glm::vec2 point) const;
};

// The controls of every live touch rig (a `TouchRig` enabled on an active
// object) that are shown and have a size. A rig's children name their
// input by their object name: "MoveStick", "LookStick", "Fire", "Reload",
// "Grenade", "Jump", "Crouch", "Use", "Pause", and "Auto" (the auto-fire
// toggle, the "Auto Fire" button).
std::vector<RigControl> LiveRigControls(const World& world, const CanvasMapping& canvas);

// The topmost control under `point`, or null.
const RigControl* RigControlAt(const std::vector<RigControl>& controls, glm::vec2 point);

}  // namespace ds
