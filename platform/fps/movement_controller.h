#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class CapsuleCollider;
class InputState;
class PhysicsWorld;
class Rigidbody;

// Walks the player: each physics step, moveX/moveY of the input record move
// it at walkSpeed (runSpeed while sprintHold) along its facing, sliding along walls; it falls with
// the physics world's gravity, stands on whatever a cast below its capsule finds, and jumps on
// jumpPress. The body is kinematic: this component is what moves it, so everything happens in game
// time and stops at a time scale of 0.
//
// The casts leave out the player's own layer, so the player must stand on a
// layer of its own (not the ground's).
class MovementController : public Component {
 public:
  static constexpr std::string_view kTypeName = "MovementController";
  static void Describe(TypeBuilder<MovementController>& t);

  void OnCreated() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  bool grounded() const { return grounded_; }
  glm::vec3 velocity() const { return velocity_; }

  float walkSpeed = 4.0f;  // units per second of game time
  float runSpeed = 6.5f;   // while sprinting
  float jumpSpeed = 5.0f;  // upward speed at take-off
  bool frozen = false;     // held in place (the last-kill camera)
  Ref<CapsuleCollider> capsule;
  Ref<Rigidbody> body;

  bool moving = false;   // input asks to walk
  bool jumping = false;  // off the ground after a jump

  // How far above the ground still counts as standing on it.
  static constexpr float kGroundTolerance = 0.05f;
  // Gap kept from walls, so that the next step's cast starts outside them.
  static constexpr float kSkin = 0.02f;

 private:
  struct Shape {
    glm::vec3 center;
    float halfHeight;
    float probeRadius;
  };
  Shape CurrentShape() const;
  glm::vec3 WalkInput() const;
  float Speed() const;
  glm::vec3 SlideAlongWalls(const Shape& shape, glm::vec3 move) const;
  // Height of the capsule's bottom above the ground, if ground is within reach.
  std::optional<float> GroundGap(const Shape& shape, float reach) const;
  std::uint32_t QueryMask() const;
  // The host's services each step asks, looked up once.
  InputState& Input() const;
  PhysicsWorld& Physics() const;
  mutable InputState* input_ = nullptr;
  mutable PhysicsWorld* physics_ = nullptr;

  bool grounded_ = false;
  bool jumpRequested_ = false;
  glm::vec3 velocity_{0.0f};
};

}  // namespace ds
