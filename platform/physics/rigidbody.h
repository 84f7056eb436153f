#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body. Kinematic bodies follow their transform (animation, code);
// dynamic ones are moved by the simulation, which writes their transform back
// after every physics step.
class Rigidbody : public Component {
 public:
  static constexpr std::string_view kTypeName = "Rigidbody";
  static void Describe(TypeBuilder<Rigidbody>& t);

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;

  void SetKinematic(bool kinematic);
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 w);
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // World-space torque, and torque in the body's own frame.
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  // Sleep state, for tests and settling ragdolls.
  bool IsSleeping() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
};

}  // namespace ds
