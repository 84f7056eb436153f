#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Walks its object to a destination. The stand-in has no navigation mesh: it
// moves in a straight line at `speed` in game time, so it stands still when
// the game is paused by a time scale of 0.
class NavAgent : public Component {
 public:
  static constexpr std::string_view kTypeName = "NavAgent";
  static void Describe(TypeBuilder<NavAgent>& t);

  void SetDestination(glm::vec3 target);
  // The last destination set, or the agent's own position before any.
  glm::vec3 destination() const;
  // Straight-line distance to the destination; 0 before any was set.
  float remainingDistance() const;
  // True from SetDestination until the agent is within stoppingDistance.
  bool hasPath() const { return hasPath_; }
  // This frame's movement per second of game time.
  glm::vec3 velocity() const { return velocity_; }

  // Halts in place, keeping the path; Resume walks on.
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }
  // Puts the agent at `position` at once and drops its path.
  void Warp(glm::vec3 position);

  void OnFrame() override;
  void OnDisabled() override { velocity_ = glm::vec3(0.0f); }

  float speed = 3.5f;
  float stoppingDistance = 0.0f;
  float acceleration = 8.0f;  // not used by the straight-line mover
  bool isStopped = false;

 private:
  void Arrive();

  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool hasDestination_ = false;
  bool hasPath_ = false;
};

}  // namespace ds
