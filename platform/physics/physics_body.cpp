#include "platform/physics/physics_body.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_entry.h"
#include "platform/physics/dynamics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {

namespace {

// Bullet damps by a fraction per second; drag is a rate.
float Damping(float drag) {
  return drag > 0.0f ? 1.0f - std::exp(-drag) : 0.0f;
}

using Pose = PhysicsBody::Frame;

// The object's world position and rotation, from the root down. Cheaper than
// asking the transform for both (each walks the chain with matrices), which
// matters when every body is checked before a query.
Pose WorldPose(const GameObject& object) {
  return PhysicsBody::Frame::Of(object);
}

// Where a collider sits relative to the body's anchor, from where its object
// is in the world.
void PlaceInBody(ColliderEntry& e, const Pose& at, glm::vec3 anchorPosition,
                 glm::quat anchorRotation) {
  glm::quat rotation = at.rotation;
  glm::vec3 centre = at.position + rotation * (e.collider->center * e.scale);
  glm::quat toLocal = glm::inverse(anchorRotation);
  e.offset = toLocal * (centre - anchorPosition);
  e.turn = toLocal * rotation;
}

PhysicsBody::ChildBox BoxOf(const btCollisionShape& shape, const btTransform& at) {
  PhysicsBody::ChildBox box;
  shape.getAabb(at, box.bounds[0], box.bounds[1]);
  return box;
}

bool Below(const GameObject& object, const GameObject& anchor) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o == &anchor) return true;
  }
  return false;
}

}  // namespace

// Many objects on the way down sit at their parent's origin unturned (a
// level's root, a character's model): composing with them changes nothing.
PhysicsBody::Frame PhysicsBody::Frame::Then(const Transform& t) const {
  Frame f = *this;
  if (const glm::vec3 p = t.localPosition(); p != glm::vec3(0.0f)) {
    f.position += f.rotation * (f.scale * p);
  }
  if (const glm::quat r = t.localRotation(); r != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    f.rotation = f.rotation * r;
  }
  if (const glm::vec3 s = t.localScale(); s != glm::vec3(1.0f)) f.scale *= s;
  return f;
}

PhysicsBody::Frame PhysicsBody::Frame::Of(const GameObject& object) {
  const GameObject* chain[64];
  int depth = 0;
  for (const GameObject* o = &object; o && depth < 64; o = o->parent()) chain[depth++] = o;
  Frame frame;
  for (int i = depth - 1; i >= 0; --i) frame = frame.Then(chain[i]->transform());
  return frame;
}

glm::vec3 PhysicsBody::WorldScale(const GameObject& object) {
  glm::vec3 scale = object.transform().localScale();
  for (const GameObject* p = object.parent(); p; p = p->parent()) {
    scale *= p->transform().localScale();
  }
  return scale;
}

PhysicsBody::PhysicsBody(std::uint64_t seq, Rigidbody* rigidbody, bool trigger)
    : seq_(seq),
      rigidbody_(rigidbody),
      anchor_(rigidbody ? &rigidbody->gameObject() : nullptr),
      trigger_(trigger) {}

PhysicsBody::PhysicsBody(std::uint64_t seq, std::vector<PhysicsBody*> parts)
    : seq_(seq), rigidbody_(nullptr), anchor_(nullptr), trigger_(false), parts_(std::move(parts)) {}

PhysicsBody::~PhysicsBody() = default;

btRigidBody* PhysicsBody::rigid() const {
  return rigidbody_ || isGroup() ? static_cast<btRigidBody*>(object_.get()) : nullptr;
}

ColliderEntry* PhysicsBody::Child(int index) const {
  if (!compound_ || index < 0 || index >= compound_->getNumChildShapes()) return nullptr;
  return static_cast<ColliderEntry*>(compound_->getChildShape(index)->getUserPointer());
}

GameObject& PhysicsBody::LoneAnchor() const {
  return members_.front()->collider->gameObject();
}

void PhysicsBody::Build(DynamicsWorld& world, glm::vec3 gravity) {
  if (group_) return;  // its group carries its colliders
  // A hit box let go as a ragdoll keeps the speed it was animated at.
  if (kinematic() && !Wanted().kinematic && !world.keepsKinematicState()) CatchUpKinematic(world);
  RemoveFrom(world);
  if (isGroup()) {
    members_.clear();
    for (PhysicsBody* part : parts_) {
      members_.insert(members_.end(), part->members_.begin(), part->members_.end());
    }
    std::sort(members_.begin(), members_.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
  }
  Pose at = WorldPose(anchor());
  position_ = at.position;
  rotation_ = at.rotation;
  anchorScale_ = WorldScale(anchor());
  placePending = false;
  gathered_ = std::all_of(members_.begin(), members_.end(), [&](const ColliderEntry* e) {
    return Below(e->collider->gameObject(), anchor());
  });

  auto compound = std::make_unique<btCompoundShape>(true, int(members_.size()));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  childBoxes_.clear();
  layers_ = 0;
  for (ColliderEntry* e : members_) {
    Collider& c = *e->collider;
    e->scale = WorldScale(c.gameObject());
    e->fields = c.shapeFields();
    e->layer = c.gameObject().layer();
    e->trigger = c.isTrigger;
    shapes.emplace_back(c.CreateShape(e->scale));
    e->shape = shapes.back().get();
    e->shape->setUserPointer(e);
    PlaceInBody(*e, WorldPose(c.gameObject()), position_, rotation_);
    e->child = compound->getNumChildShapes();
    e->placePending = false;
    const btTransform at = ToBullet(e->turn, e->offset);
    compound->addChildShape(at, e->shape);
    childBoxes_.push_back(BoxOf(*e->shape, at));
    layers_ |= 1u << e->layer;
  }
  if (members_.empty()) {
    // A body without colliders still moves; this tiny ball touches nothing.
    shapes.push_back(std::make_unique<btSphereShape>(0.01f));
    compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
    childBoxes_.push_back(BoxOf(*shapes.back(), btTransform::getIdentity()));
  }

  if (!object_) {
    if (rigidbody_ || isGroup()) {
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
      object_ = std::make_unique<btRigidBody>(info);
    } else {
      object_ = std::make_unique<btCollisionObject>();
    }
    object_->setUserPointer(this);
  }
  object_->setCollisionShape(compound.get());
  compound_ = std::move(compound);
  shapes_ = std::move(shapes);
  object_->setWorldTransform(ToBullet(rotation_, position_));
  object_->setInterpolationWorldTransform(object_->getWorldTransform());
  movedBefore_ = movedAfter_;
  movedAfter_ = world.steps();
  priorPose_ = object_->getWorldTransform();

  if (btRigidBody* body = rigid()) {
    Apply(Wanted(), gravity);
    world.addRigidBody(body);
    if (!settings_.gravity) body->setGravity(btVector3(0, 0, 0));
  } else {
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    object_->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object_.get());
    world.WakeStatic(object_.get());
  }
  inWorld_ = true;
  dirty = false;
  ++version;
}

void PhysicsBody::RemoveFrom(btDiscreteDynamicsWorld& world) {
  if (!inWorld_) return;
  if (btRigidBody* body = rigid()) {
    world.removeRigidBody(body);
  } else {
    world.removeCollisionObject(object_.get());
  }
  inWorld_ = false;
}

PhysicsBody::Settings PhysicsBody::Wanted() const {
  if (isGroup()) return {1.0f, true, false, 0.0f, 0.0f};  // animated, never simulated
  const Rigidbody& r = *rigidbody_;
  return {r.mass, r.isKinematic, r.useGravity, r.drag, r.angularDrag};
}

bool PhysicsBody::ApplySettings(glm::vec3 gravity) {
  if (!rigidbody_) return true;
  if (group_) return rigidbody_->isKinematic;
  if (!object_) return true;
  Settings wanted = Wanted();
  if (wanted == settings_) return true;
  // Bullet sorts static and moving bodies when they join the world.
  if (wanted.kinematic != settings_.kinematic) return false;
  Apply(wanted, gravity);
  return true;
}

void PhysicsBody::Apply(const Settings& s, glm::vec3 gravity) {
  btRigidBody& body = *rigid();
  settings_ = s;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    // Bullet lets a kinematic body sleep once it stops; PushPose wakes it.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  } else {
    body.setCollisionFlags(flags);
    float mass = std::max(s.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    compound_->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  body.updateInertiaTensor();
  int gravityFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(s.gravity ? gravityFlags : gravityFlags | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(s.gravity ? ToBullet(gravity) : btVector3(0, 0, 0));
  body.setDamping(Damping(s.drag), Damping(s.angularDrag));
}

void PhysicsBody::PushPose(DynamicsWorld& world) {
  const Pose at = frameKnown ? knownFrame : WorldPose(anchor());
  frameKnown = false;
  glm::vec3 position = at.position;
  glm::quat rotation = at.rotation;
  bool moved = position != position_ || rotation != rotation_;
  bool reshaped = false;
  if (placePending) {
    placePending = false;
    for (ColliderEntry* e : members_) {
      if (!e->placePending) continue;
      e->placePending = false;
      gathered_ = gathered_ && Below(e->collider->gameObject(), anchor());
      glm::vec3 offset = e->offset;
      glm::quat turn = e->turn;
      PlaceInBody(*e, {e->placePosition, e->placeRotation}, position, rotation);
      if (offset == e->offset && turn == e->turn) continue;
      const btTransform place = ToBullet(e->turn, e->offset);
      compound_->updateChildTransform(e->child, place, false);
      childBoxes_[std::size_t(e->child)] = BoxOf(*e->shape, place);
      reshaped = true;
    }
  }
  if (reshaped) compound_->recalculateLocalAabb();
  if (!moved && !reshaped) return;
  ++version;
  position_ = position;
  rotation_ = rotation;
  btTransform pose = ToBullet(rotation, position);
  if (kinematic() && movedAfter_ != world.steps()) {
    // The first move since the step: the step keeps the pose it left, as
    // Bullet does for the body's velocity, and the one before it.
    priorPose_ = object_->getInterpolationWorldTransform();
    object_->setInterpolationWorldTransform(object_->getWorldTransform());
    movedBefore_ = movedAfter_;
    movedAfter_ = world.steps();
  }
  object_->setWorldTransform(pose);
  if (dynamic()) object_->setInterpolationWorldTransform(pose);
  if (rigid()) {
    object_->activate(true);
  } else if (inWorld_) {
    world.WakeStatic(object_.get());
  }
  if (inWorld_) world.updateSingleAabb(object_.get());
}

bool PhysicsBody::Rescaled() const {
  if (WorldScale(anchor()) != anchorScale_) return true;
  if (!placePending) return false;
  for (const ColliderEntry* e : members_) {
    if (e->placePending && WorldScale(e->collider->gameObject()) != e->scale) return true;
  }
  return false;
}

void PhysicsBody::DropPlacements() {
  if (!placePending) return;
  placePending = false;
  for (ColliderEntry* e : members_) e->placePending = false;
}

// The group's velocity at the part: its motion as one rigid body, so a bone
// moved relative to the character's anchor moves at its character's speed.
void PhysicsBody::FollowGroup(const DynamicsWorld& world, glm::vec3 gravity) {
  if (!object_) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
    object_ = std::make_unique<btRigidBody>(info);
    object_->setUserPointer(this);
  }
  // Bullet's kinematic flags, for what reads them; the shape comes with a
  // build of its own.
  if (const Settings wanted = Wanted(); wanted.kinematic && !(wanted == settings_)) {
    Apply(wanted, gravity);
  }
  const Pose at = WorldPose(anchor());
  const btTransform pose = ToBullet(at.rotation, at.position);
  object_->setWorldTransform(pose);
  object_->setInterpolationWorldTransform(pose);
  btVector3 linear(0, 0, 0);
  btVector3 angular(0, 0, 0);
  if (btRigidBody* carrier = group_->rigid()) {
    if (!world.keepsKinematicState()) group_->CatchUpKinematic(world);
    const btVector3 arm = pose.getOrigin() - ToBullet(WorldPose(group_->anchor()).position);
    angular = carrier->getAngularVelocity();
    linear = carrier->getLinearVelocity() + angular.cross(arm);
    object_->forceActivationState(carrier->getActivationState());
  }
  btRigidBody& body = *rigid();
  body.setLinearVelocity(linear);
  body.setAngularVelocity(angular);
  body.setInterpolationLinearVelocity(linear);
  body.setInterpolationAngularVelocity(angular);
}

void PhysicsBody::RestKinematic() {
  btRigidBody& body = *rigid();
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
}

// The last step's velocity is the move between the two steps before it:
// from the pose kept for a move since the step, or from where the body
// stands now for a move before it. A body that did not move then stood still.
void PhysicsBody::CatchUpKinematic(const DynamicsWorld& world) {
  const std::uint64_t last = world.steps();
  const bool movedSince = movedAfter_ == last;
  const bool movedBetween = movedSince ? movedBefore_ + 1 == last : movedAfter_ + 1 == last;
  btRigidBody& body = *rigid();
  btVector3 linear(0, 0, 0);
  btVector3 angular(0, 0, 0);
  if (last > 0 && movedBetween && world.stepLength() > 0.0f) {
    const btTransform& from = movedSince ? priorPose_ : body.getInterpolationWorldTransform();
    const btTransform& to =
        movedSince ? body.getInterpolationWorldTransform() : body.getWorldTransform();
    btTransformUtil::calculateVelocity(from, to, world.stepLength(), linear, angular);
  }
  body.setLinearVelocity(linear);
  body.setAngularVelocity(angular);
  body.setInterpolationLinearVelocity(linear);
  body.setInterpolationAngularVelocity(angular);
}

void PhysicsBody::ResumeKinematic(const DynamicsWorld& world) {
  if (movedAfter_ != world.steps())
    object_->setInterpolationWorldTransform(object_->getWorldTransform());
}

void PhysicsBody::PullPose() {
  if (!dynamic() || !object_->isActive()) return;
  const btTransform& pose = object_->getWorldTransform();
  position_ = ToGlm(pose.getOrigin());
  rotation_ = glm::normalize(ToGlm(pose.getRotation()));
  Transform& t = anchor().transform();
  t.SetPosition(position_);
  t.SetRotation(rotation_);
  // The transform normalises and rounds: remember what it holds.
  Pose now = WorldPose(anchor());
  position_ = now.position;
  rotation_ = now.rotation;
}

}  // namespace ds
