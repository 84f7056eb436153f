#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "platform/window/input/input_feed.h"
#include "platform/window/input/rig_controls.h"

namespace ds {

class World;

// Fingers on the touch rig: a finger that comes down inside a stick holds it
// (the stick reads pressed, its axes follow the finger's offset from the
// stick's centre in stick radii, wherever the finger slides), one that comes
// down on a rig button holds that button until it lifts.
class TouchFingers {
 public:
  explicit TouchFingers(InputFeed& feed) : feed_(feed) {}

  // True when the finger landed on a control of the rig.
  bool Down(std::int64_t finger, glm::vec2 point, const World& world, const CanvasMapping& canvas);
  void Move(std::int64_t finger, glm::vec2 point);
  void Up(std::int64_t finger);
  // Lets go of everything (the window lost the fingers).
  void LetAll();

 private:
  bool Holds(std::string_view input) const;
  void Steer(const RigControl& stick, glm::vec2 point);

  InputFeed& feed_;
  std::map<std::int64_t, RigControl>
      held_;  // the control under each finger, as it was when touched
};

}  // namespace ds
