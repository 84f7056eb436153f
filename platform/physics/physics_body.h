#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <LinearMath/btTransform.h>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace ds {

class GameObject;
class Rigidbody;
class Transform;
class DynamicsWorld;
struct ColliderEntry;

// One Bullet object: a Rigidbody with the colliders it gathers (a compound
// shape), or a lone static collider or trigger.
class PhysicsBody {
 public:
  PhysicsBody(std::uint64_t seq, Rigidbody* rigidbody, bool trigger);
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // The Rigidbody fields as last given to Bullet.
  struct Settings {
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool operator==(const Settings&) const = default;
  };

  std::uint64_t seq() const { return seq_; }
  Rigidbody* rigidbody() const { return rigidbody_; }
  bool trigger() const { return trigger_; }
  bool dynamic() const { return rigidbody_ && !settings_.kinematic; }
  bool kinematic() const { return rigidbody_ && settings_.kinematic && inWorld_; }
  std::uint32_t layers() const { return layers_; }
  const std::vector<ColliderEntry*>& members() const { return members_; }
  std::vector<ColliderEntry*>& members() { return members_; }
  btCollisionObject* object() const { return object_.get(); }
  btRigidBody* rigid() const;
  // The collider behind a child of the compound shape, if it is one.
  ColliderEntry* Child(int index) const;
  // The object whose pose the body has.
  GameObject& anchor() const;
  // The object's scale in the world, as shapes take it.
  static glm::vec3 WorldScale(const GameObject& object);

  // An object's place in the world, composed from the root down (the scale
  // only for the way down).
  struct Frame {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    Frame Then(const Transform& child) const;
    static Frame Of(const GameObject& object);
  };

  bool dirty = true;
  bool movePending = false;  // on the physics world's list of moved bodies
  // The anchor's frame, when the walk down a moved subtree already has it.
  bool frameKnown = false;
  Frame knownFrame;
  glm::vec3 stepStartVelocity{0.0f};

  // Remakes the shape from the members and puts the body (back) into Bullet.
  void Build(DynamicsWorld& world, glm::vec3 gravity);
  void RemoveFrom(btDiscreteDynamicsWorld& world);
  // Takes over changed Rigidbody fields; false when Bullet needs a rebuild.
  bool ApplySettings(glm::vec3 gravity);
  // Follows the objects' transforms (after they moved).
  void PushPose(DynamicsWorld& world);

  // Kinematic bodies while the step leaves their velocities alone: `Rest`
  // clears them; `CatchUp` gives the velocity the last step would have
  // given; `Resume` puts back where the last step left the body, before the
  // step takes its velocity over again.
  void RestKinematic();
  void CatchUpKinematic(const DynamicsWorld& world);
  void ResumeKinematic(const DynamicsWorld& world);
  // Dynamic bodies: writes the simulated pose to the transform.
  void PullPose();

 private:
  Settings Wanted() const;
  void Apply(const Settings& s, glm::vec3 gravity);

  std::uint64_t seq_;
  Rigidbody* rigidbody_;
  bool trigger_;
  std::vector<ColliderEntry*> members_;
  std::uint32_t layers_ = 0;
  Settings settings_;
  bool inWorld_ = false;
  // Kinematic bodies: the steps their last two moves followed, and where
  // the step before the last move had left the body (Bullet's
  // interpolation transform holds where the last step left it).
  std::uint64_t movedAfter_ = 0;
  std::uint64_t movedBefore_ = 0;
  btTransform priorPose_ = btTransform::getIdentity();
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::unique_ptr<btCollisionObject> object_;
};

}  // namespace ds
