#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/host.h"

class btRigidBody;

namespace ds {

class Collider;
class Rigidbody;

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << 2);  // layer 2 ignores rays
inline constexpr std::uint32_t LayerBit(int layer) {
  return 1u << layer;
}

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// What OnCollisionEnter receives: the other collider and how hard they met.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  glm::vec3 relativeVelocity{0.0f};
  float relativeSpeed = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

// The physics world (on Bullet). It steps in the host's physics step with the
// fixed step length, so the time scale slows it and 0 stops it, and reports
// trigger enter/stay/exit and collision enter to the components of both
// objects.
class PhysicsWorld : public HostService {
 public:
  explicit PhysicsWorld(Host& host);
  ~PhysicsWorld() override;

  glm::vec3 gravity() const;
  void SetGravity(glm::vec3 g);

  // The nearest hit along the ray, if any. Every query leaves out the
  // colliders on `ignore` and below it (the caster's own body), and those
  // outside `layerMask`, before it computes any contact.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore,
                                    const GameObject* ignore = nullptr);
  std::optional<RaycastHit> SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore,
                                       const GameObject* ignore = nullptr);
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore,
                                       const GameObject* ignore = nullptr);

  // The layer collision matrix, and pairs of colliders that never collide.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

  // Ragdolls: every body under `root` kinematic (animated) or free (released).
  // Released bodies are jointed to the nearest body above them.
  void SetRagdollKinematic(GameObject& root, bool kinematic);

  // Counts colliders and bodies coming and going: what is static may have
  // changed whenever it moves on.
  std::uint64_t colliderChanges() const;

  // Used by Collider and Rigidbody as they come and go.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Forget(Collider& c);
  void Add(Rigidbody& r);
  void Remove(Rigidbody& r);
  // The Bullet body of a live Rigidbody, up to date with its fields.
  btRigidBody* BulletBody(const Rigidbody& r);

  struct Impl;

 private:
  void Step();
  // Brings Bullet up to date with the scene; `fields` also re-reads every
  // collider's and body's fields (each step does, queries only when needed).
  void Refresh(bool fields);
  void ResolveOwners();
  // Ends the ragdoll joints of a body, to its parent and its children.
  void DropJoint(const Rigidbody& r);

  std::unique_ptr<Impl> impl_;
};

}  // namespace ds
