#include "platform/fps/movement_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {
namespace {

// Slightly thinner than the capsule, so casts do not catch the walls it
// already touches while looking for the ground.
constexpr float kProbeShrink = 0.9f;

}  // namespace

void MovementController::Describe(TypeBuilder<MovementController>& t) {
  t.Field("walkSpeed", &MovementController::walkSpeed)
      .Field("runSpeed", &MovementController::runSpeed)
      .Field("moving", &MovementController::moving)
      .Field("jumping", &MovementController::jumping)
      .Field("jumpSpeed", &MovementController::jumpSpeed)
      .Field("frozen", &MovementController::frozen)
      .Field("capsule", &MovementController::capsule)
      .Field("body", &MovementController::body);
}

void MovementController::OnCreated() {
  if (!capsule) capsule = gameObject().GetComponent<CapsuleCollider>();
  if (!body) body = gameObject().GetComponent<Rigidbody>();
  // The casts would find the player's own capsule, or leave out the ground.
  if (gameObject().layer() == 0) {
    log().Write("MovementController on '" + gameObject().Path() +
                "': the player is on layer 0 with the ground; give it a layer of its own");
  }
}

// Presses last one frame and physics may step before the frame, so the
// request waits for the next step.
void MovementController::OnFrame() {
  if (Input().record.jumpPress) jumpRequested_ = true;
}

void MovementController::OnPhysicsStep() {
  const float dt = time().deltaTime();
  const Shape shape = CurrentShape();
  const glm::vec3 walk = WalkInput();
  moving = glm::length(walk) > 0.0f;

  // Reach far enough below to catch the ground this step will fall onto.
  const float reach = kGroundTolerance + std::abs(velocity_.y) * dt + 1.0f;
  const std::optional<float> gap = GroundGap(shape, reach);
  grounded_ = gap && *gap <= kGroundTolerance && velocity_.y <= 0.0f;
  if (grounded_) {
    velocity_.y = 0.0f;
    jumping = false;
    if (jumpRequested_ && !frozen) {
      velocity_.y = jumpSpeed;
      jumping = true;
      grounded_ = false;
    }
  }
  jumpRequested_ = false;
  if (!grounded_) velocity_.y += Physics().gravity().y * dt;

  float rise = velocity_.y * dt;
  if (grounded_) {
    rise = -*gap;  // stay on the ground down slopes and steps
  } else if (velocity_.y < 0.0f && gap && -rise >= *gap) {
    rise = -*gap;  // landing
    velocity_.y = 0.0f;
    grounded_ = true;
    jumping = false;
  }
  const float speed = Speed();
  velocity_.x = walk.x * speed;
  velocity_.z = walk.z * speed;
  if (frozen) return;

  const glm::vec3 step = SlideAlongWalls(shape, walk * speed * dt);
  transform().SetPosition(transform().position() + step + glm::vec3(0.0f, rise, 0.0f));
}

MovementController::Shape MovementController::CurrentShape() const {
  float height = 2.0f, radius = 0.5f;
  glm::vec3 offset{0.0f};
  if (CapsuleCollider* c = capsule.Get()) {
    height = c->height;
    radius = c->radius;
    offset = c->center;
  }
  const float halfHeight = std::max(height * 0.5f, radius);
  return {transform().position() + transform().rotation() * offset, halfHeight,
          radius * kProbeShrink};
}

// The input on the ground plane, relative to where the player faces; no
// longer than 1, so diagonals are no faster.
// Sprinting (the sprint control held, or the game's auto-sprint) walks at
// runSpeed; a runSpeed below walkSpeed never slows the player down.
float MovementController::Speed() const {
  const bool sprinting = Input().record.sprintHold;
  return sprinting ? std::max(walkSpeed, runSpeed) : walkSpeed;
}

glm::vec3 MovementController::WalkInput() const {
  if (frozen) return glm::vec3(0.0f);
  const FPSPlayer* player = gameObject().GetComponent<FPSPlayer>();
  if (player && (player->isDead() || player->restarting)) return glm::vec3(0.0f);
  const InputRecord& input = Input().record;
  glm::vec3 facing = transform().forward();
  facing.y = 0.0f;
  if (glm::length(facing) < 1e-4f) return glm::vec3(0.0f);
  facing = glm::normalize(facing);
  const glm::vec3 right(facing.z, 0.0f, -facing.x);
  glm::vec3 walk = right * input.moveX + facing * input.moveY;
  const float length = glm::length(walk);
  return length > 1.0f ? walk / length : walk;
}

glm::vec3 MovementController::SlideAlongWalls(const Shape& shape, glm::vec3 move) const {
  PhysicsWorld& physics = Physics();
  // Twice: once into the wall, once along it (a corner stops the player).
  for (int pass = 0; pass < 2; ++pass) {
    const float distance = glm::length(move);
    if (distance < 1e-6f) return glm::vec3(0.0f);
    const glm::vec3 direction = move / distance;
    auto hit = physics.SphereCast(shape.center, shape.probeRadius, direction, distance + kSkin,
                                  QueryMask(), QueryTriggers::Ignore, &gameObject());
    if (!hit) return move;
    const float into = glm::dot(move, hit->normal);
    if (into >= 0.0f) return move;
    move -= hit->normal * into;
  }
  return glm::vec3(0.0f);
}

std::optional<float> MovementController::GroundGap(const Shape& shape, float reach) const {
  const float standing = shape.halfHeight - shape.probeRadius;
  auto hit =
      Physics().SphereCast(shape.center, shape.probeRadius, glm::vec3(0, -1, 0), standing + reach,
                           QueryMask(), QueryTriggers::Ignore, &gameObject());
  if (!hit) return std::nullopt;
  return hit->distance - standing;
}

InputState& MovementController::Input() const {
  if (!input_) input_ = &host().Service<InputState>();
  return *input_;
}

PhysicsWorld& MovementController::Physics() const {
  if (!physics_) physics_ = &host().Service<PhysicsWorld>();
  return *physics_;
}

std::uint32_t MovementController::QueryMask() const {
  return kDefaultRaycastLayers & ~LayerBit(gameObject().layer());
}

}  // namespace ds
