#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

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
// shape), a lone static collider or trigger, or a group.
//
// A group is the kinematic bodies of one animated character (an enemy's
// hit boxes), each hanging from the next one above it, as one kinematic
// Bullet body anchored on the topmost: one entry in the broadphase, whose
// bones a query meets only once it reaches the character's box, and one
// push when the character walks or turns. Its parts stay PhysicsBodies
// outside Bullet; a part that is let go (a ragdoll) leaves the group and
// becomes a Bullet body of its own.
class PhysicsBody {
 public:
  PhysicsBody(std::uint64_t seq, Rigidbody* rigidbody, bool trigger);
  // A group of `parts`, the topmost first.
  PhysicsBody(std::uint64_t seq, std::vector<PhysicsBody*> parts);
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
  bool dynamic() const { return rigidbody_ && !group_ && !settings_.kinematic; }
  bool kinematic() const { return inWorld_ && (isGroup() || (rigidbody_ && settings_.kinematic)); }
  bool isGroup() const { return !parts_.empty(); }
  // A Rigidbody's body folded into a group, or nullptr.
  PhysicsBody* group() const { return group_; }
  // What carries the body's colliders in Bullet: its group, or itself.
  PhysicsBody* carrier() { return group_ ? group_ : this; }
  // Every member sits at or below the anchor (an object moved to another
  // parent may leave its collider with the body it had).
  bool gathered() const { return gathered_; }
  const std::vector<PhysicsBody*>& parts() const { return parts_; }
  std::vector<PhysicsBody*>& parts() { return parts_; }
  void JoinGroup(PhysicsBody* group) { group_ = group; }
  std::uint32_t layers() const { return layers_; }
  const std::vector<ColliderEntry*>& members() const { return members_; }
  std::vector<ColliderEntry*>& members() { return members_; }
  btCollisionObject* object() const { return object_.get(); }
  btRigidBody* rigid() const;
  // The collider behind a child of the compound shape, if it is one.
  ColliderEntry* Child(int index) const;
  // Each child's box in the body's own frame, side by side, so that a ray
  // through a character tries its bones' boxes in one sweep of memory
  // rather than a walk over the compound's scattered tree nodes.
  struct ChildBox {
    btVector3 bounds[2];
  };
  const std::vector<ChildBox>& childBoxes() const { return childBoxes_; }
  // The object whose pose the body has: its Rigidbody's, its group's top
  // part's, or its lone collider's. Every query asks.
  GameObject& anchor() const {
    if (anchor_) return *anchor_;
    return isGroup() ? parts_.front()->anchor() : LoneAnchor();
  }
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
  // Some member moved relative to the anchor (`ColliderEntry::placePending`).
  bool placePending = false;
  // Rigidbodies: the nearest body above, as last grouped.
  PhysicsBody* above = nullptr;
  // Groups: when nothing but the group's own was found below its anchor,
  // or something else was (counts of `Impl::followersChanged`, 0: never).
  std::uint64_t closedAt = 0;
  std::uint64_t openAt = 0;
  // The anchor's frame, when the walk down a moved subtree already has it.
  bool frameKnown = false;
  Frame knownFrame;
  glm::vec3 stepStartVelocity{0.0f};
  // Counts the changes of the body's pose or shape in Bullet (builds,
  // pushes, steps that may move it), so that what was found about it
  // stands while the count does.
  std::uint64_t version = 0;

  // Remakes the shape from the members and puts the body (back) into Bullet.
  // A group gathers its parts' members first.
  void Build(DynamicsWorld& world, glm::vec3 gravity);
  void RemoveFrom(btDiscreteDynamicsWorld& world);
  // Takes over changed Rigidbody fields; false when Bullet needs a rebuild
  // (for a part of a group: when it is let go).
  bool ApplySettings(glm::vec3 gravity);
  // Follows the objects' transforms (after they moved): the anchor's pose,
  // and the members marked as moved relative to it.
  void PushPose(DynamicsWorld& world);
  // A rescaled anchor or member; the step rebuilds the body for it.
  bool Rescaled() const;
  // Forgets the members' pending moves (the body is not pushed for them).
  void DropPlacements();

  // A part of a group, as Rigidbody reads it: a Bullet body outside the
  // world with the part's pose and the velocity the group moves it at.
  // Kept as the part leaves the group, so a bone let go keeps its speed.
  void FollowGroup(const DynamicsWorld& world, glm::vec3 gravity);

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
  GameObject& LoneAnchor() const;

  std::uint64_t seq_;
  Rigidbody* rigidbody_;
  GameObject* anchor_;  // a Rigidbody's object
  bool trigger_;
  std::vector<PhysicsBody*> parts_;  // a group's
  PhysicsBody* group_ = nullptr;     // the group a part is folded into
  std::vector<ColliderEntry*> members_;
  glm::vec3 anchorScale_{1.0f};  // the anchor's world scale the shapes were made for
  bool gathered_ = true;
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
  std::vector<ChildBox> childBoxes_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::unique_ptr<btCollisionObject> object_;
};

}  // namespace ds
