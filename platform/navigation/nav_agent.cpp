/*
 * Holds an agent's destination and arrival state, and walks it in a straight line whenever the
 * navigation world doesn't. Changes to destination, stopping or position are recorded here first
 * and then passed on through Steer, if a navigation world is attached. Arrival clears the path but
 * keeps the destination and the distance left.
 */
#include "platform/navigation/nav_agent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/navigation/navigation_world.h"

namespace ds {

void NavAgent::Describe(TypeBuilder<NavAgent>& t) {
  t.Field("speed", &NavAgent::speed)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("acceleration", &NavAgent::acceleration)
      .Field("isStopped", &NavAgent::isStopped)
      .Field("updateRotation", &NavAgent::updateRotation)
      .Op("Stop", &NavAgent::Stop)
      .Op("Resume", &NavAgent::Resume);
}

void NavAgent::SetDestination(glm::vec3 target) {
  destination_ = target;
  arrivedLeft_ = -1.0f;
  hasDestination_ = true;
  // Set before any route is planned, so a caller polling hasPath right after this call doesn't
  // mistake the agent for arrived.
  hasPath_ = true;
  if (navigation_) navigation_->Steer(*this);
}

glm::vec3 NavAgent::destination() const {
  return hasDestination_ ? destination_ : transform().position();
}

float NavAgent::remainingDistance() const {
  if (!hasDestination_) return 0.0f;
  // The value kept from arrival stands even if the object is moved later, until a new destination
  // or a warp resets it to -1.
  if (!hasPath_ && arrivedLeft_ >= 0.0f) return arrivedLeft_;
  if (navigation_) {
    if (std::optional<float> along = navigation_->RemainingOnPath(*this)) return *along;
  }
  return glm::distance(transform().position(), destination_);
}

void NavAgent::Stop() {
  isStopped = true;
  if (navigation_) navigation_->Steer(*this);
}

void NavAgent::Resume() {
  isStopped = false;
  if (navigation_) navigation_->Steer(*this);
}

void NavAgent::Warp(glm::vec3 position) {
  transform().SetPosition(position);
  // The destination itself is kept, so remainingDistance then measures from the new position.
  hasPath_ = false;
  arrivedLeft_ = -1.0f;
  velocity_ = glm::vec3(0.0f);
  // The world sees the object moved and places it on the mesh there.
  if (navigation_) navigation_->Steer(*this);
}

void NavAgent::OnEnabled() {
  host().Service<NavigationWorld>().Join(*this);
}

void NavAgent::OnDisabled() {
  velocity_ = glm::vec3(0.0f);
  host().Service<NavigationWorld>().Leave(*this);
}

void NavAgent::OnFrame() {
  // The navigation world walks agents on its mesh after every object's frame.
  if (!onMesh()) WalkStraight();
}

// Full speed applies at once: acceleration plays no part here, and the object isn't turned.
void NavAgent::WalkStraight() {
  velocity_ = glm::vec3(0.0f);
  if (!hasPath_ || isStopped) return;
  const glm::vec3 from = transform().position();
  const glm::vec3 toTarget = destination_ - from;
  const float distance = glm::length(toTarget);
  const float stopAt = std::max(stoppingDistance, 0.0f);
  // Since stopAt is at least 0, an agent already on its destination returns here, and the division
  // below never has a zero distance.
  if (distance <= stopAt) return Arrive(distance);

  const glm::vec3 direction = toTarget / distance;
  const float dt = time().deltaTime();
  const float step = std::max(speed, 0.0f) * dt;
  // Prevents overshooting: with 5 left, a stopping distance of 1 and a step of 4.5, the agent
  // moves only 4.
  if (step >= distance - stopAt) {
    // Lands exactly on the stopping ring (on the destination when it is 0).
    transform().SetPosition(destination_ - direction * stopAt);
    return Arrive(stopAt);
  }
  transform().SetPosition(from + direction * step);
  // With game time paused the step is 0, and the velocity stays at zero.
  if (step > 0.0f) velocity_ = direction * speed;
}

void NavAgent::Arrive(float left) {
  hasPath_ = false;
  arrivedLeft_ = left;
  velocity_ = glm::vec3(0.0f);
}

}  // namespace ds
