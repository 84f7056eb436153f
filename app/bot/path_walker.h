#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scenario/touch_steps.h"

namespace ds {
class Host;
}

namespace ds::bot {

// A point or direction as seen from above: the bot walks and aims on the ground.
inline glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

// Walks the player along a navigation path with the move stick, relative to
// where the view faces. The path is asked for again only when the goal moves
// away from the one it was planned for, or every half second.
class PathWalker {
 public:
  static constexpr int kReplanFrames = 30;
  static constexpr float kCornerReach = 0.6f;

  explicit PathWalker(Host& host) : host_(host), touch_(host) { corners_.reserve(64); }

  // Pushes the stick for this frame towards `goal` from `from` (the player's
  // feet); `facing` is the view's forward. The point it heads for now.
  std::optional<glm::vec3> Step(glm::vec3 from, glm::vec3 goal, glm::vec3 facing);
  // Lets go of the stick.
  void Stop();
  void Forget() { planned_.reset(); }
  // Whether the navigation mesh leads all the way from `from` to `goal`
  // (without a mesh every goal counts as reached).
  bool Reaches(glm::vec3 from, glm::vec3 goal);

 private:
  void Plan(glm::vec3 from, glm::vec3 goal);

  Host& host_;
  TouchSteps touch_;
  std::vector<glm::vec3> corners_;
  std::size_t next_ = 0;
  std::optional<glm::vec3> planned_;
  int framesSincePlan_ = 0;
  bool pushing_ = false;
};

}  // namespace ds::bot
