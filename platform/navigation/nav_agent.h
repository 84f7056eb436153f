#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

class NavigationWorld;

// Walks its object to a destination along the scene's navigation mesh, at
// `speed` with `acceleration`, around walls and other agents, in game time
// (so it stands still while the game is paused by a time scale of 0). A
// destination it cannot reach takes it as near as the mesh allows. Where the
// scene has no mesh, or the agent stands off it, it walks in a straight line.
class NavAgent : public Component {
 public:
  static constexpr std::string_view kTypeName = "NavAgent";
  static void Describe(TypeBuilder<NavAgent>& t);

  void SetDestination(glm::vec3 target);
  // The last destination set, or the agent's own position before any.
  glm::vec3 destination() const;
  // The distance left along the path (the straight line without a mesh, or
  // before the path is planned); 0 before any destination was set. Once
  // arrived, what was left on arrival: never more than the stopping distance
  // (or, for a destination it could not reach, what was left to it then).
  float remainingDistance() const;
  // True from SetDestination until the agent is within stoppingDistance of
  // the end of its path.
  bool hasPath() const { return hasPath_; }
  // This frame's movement per second of game time.
  glm::vec3 velocity() const { return velocity_; }
  // True while the crowd walks this agent on the mesh.
  bool onMesh() const { return crowdIndex_ >= 0; }

  // Halts in place, keeping the path; Resume walks on.
  void Stop();
  void Resume();
  // Puts the agent at `position` at once and drops its path.
  void Warp(glm::vec3 position);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  float speed = 3.5f;
  float stoppingDistance = 0.0f;
  float acceleration = 8.0f;
  bool isStopped = false;
  // Turns the object to face the way it walks.
  bool updateRotation = true;

 private:
  friend class NavigationWorld;
  void WalkStraight();
  void Arrive(float left);

  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool hasDestination_ = false;
  bool hasPath_ = false;
  float arrivedLeft_ = -1.0f;  // the distance left on arrival; below 0 before it

  // Kept by the navigation world while the agent is on its mesh.
  NavigationWorld* navigation_ = nullptr;
  int crowdIndex_ = -1;
  bool steering_ = false;      // the crowd has this agent's target
  glm::vec3 steeredTo_{0.0f};  // the destination the crowd was given
  glm::vec3 placedAt_{0.0f};   // where the world last put the object
  float baseOffset_ = 0.0f;    // the object's height above the mesh
  float speedGiven_ = -1.0f;   // the speed and acceleration the crowd has
  float accelerationGiven_ = -1.0f;
  bool avoidingGiven_ = false;
  bool offMeshReported_ = false;
  float closestLeft_ = 0.0f;              // the nearest it has come to the end of its path
  float heldUpFor_ = 0.0f;                // game time since it last came nearer
  mutable float remainingCached_ = 0.0f;  // the path length, measured once a frame
  mutable std::int64_t remainingFrame_ = -1;
};

}  // namespace ds
