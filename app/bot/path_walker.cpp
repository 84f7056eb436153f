/*
 * Steers the player along a planned list of corners by setting the move stick once per call. Step
 * plans again when needed, passes the corners already reached, and converts the direction to the
 * next one into stick axes relative to the view. Plan leaves at least one corner in the list,
 * which Step relies on when it indexes it.
 */
#include "app/bot/path_walker.h"

#include <glm/geometric.hpp>

#include "platform/engine/host.h"
#include "platform/navigation/navigation_world.h"

namespace ds::bot {

namespace {

constexpr float kGoalMoved = 1.0f;

}  // namespace

bool PathWalker::Reaches(glm::vec3 from, glm::vec3 goal) {
  NavigationWorld& navigation = host_.Service<NavigationWorld>();
  return !navigation.hasMesh() || !navigation.FindPath(from, goal).partial;
}

void PathWalker::Plan(glm::vec3 from, glm::vec3 goal) {
  planned_ = goal;
  framesSincePlan_ = 0;
  next_ = 0;
  corners_.clear();
  NavigationWorld& navigation = host_.Service<NavigationWorld>();
  if (navigation.hasMesh()) {
    NavPath path = navigation.FindPath(from, goal);
    corners_.assign(path.corners.begin(), path.corners.end());
  }
  // Without a mesh (or a path), straight at it.
  if (corners_.empty()) corners_.push_back(goal);
}

std::optional<glm::vec3> PathWalker::Step(glm::vec3 from, glm::vec3 goal, glm::vec3 facing) {
  // Height is ignored, so a goal that only rises or sinks causes no new plan.
  if (!planned_ || glm::length(Flat(goal - *planned_)) > kGoalMoved ||
      ++framesSincePlan_ >= kReplanFrames) {
    Plan(from, goal);
  }
  // The last corner is not skipped, which keeps next_ a valid index.
  while (next_ + 1 < corners_.size() && glm::length(Flat(corners_[next_] - from)) < kCornerReach) {
    ++next_;
  }
  glm::vec3 corner = corners_[next_];
  // Past the path's end (a goal just off the mesh, inside a trigger's box),
  // straight on to the goal itself.
  if (next_ + 1 == corners_.size() && glm::length(Flat(corner - from)) < kCornerReach) {
    corner = goal;
  }
  const glm::vec2 way = Flat(corner - from);
  // Closer than 0.3 the direction is too short to steer by, and at zero length it could not be
  // normalized.
  if (glm::length(way) < kCornerReach * 0.5f) {
    Stop();
    return corner;
  }
  // The tiny offset avoids normalizing a zero vector when the view faces straight up or down.
  const glm::vec2 ahead = glm::normalize(Flat(facing) + glm::vec2(1e-6f, 0.0f));
  const glm::vec2 right{ahead.y, -ahead.x};  // +z forward, +x right
  const glm::vec2 unit = glm::normalize(way);
  // Facing +z, ahead is (0, 1) and right is (1, 0), so a corner towards +x pushes the stick to (1,
  // 0).
  touch_.Stick("Joystick Move", {glm::dot(unit, right), glm::dot(unit, ahead)});
  pushing_ = true;
  return corner;
}

void PathWalker::Stop() {
  if (!pushing_) return;
  touch_.Stick("Joystick Move", {0.0f, 0.0f});
  pushing_ = false;
}

}  // namespace ds::bot
