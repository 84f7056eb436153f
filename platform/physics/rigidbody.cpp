/*
 * Gives game code access to the Bullet body behind a Rigidbody component, which the physics world
 * owns and looks up anew on each call. Enabling and disabling the component adds it to that world
 * and removes it. Reads go through a lookup that leaves the body's sleep state alone, while
 * changes of motion go through one that refuses kinematic bodies and wakes the rest. While the
 * component is not live, velocities read as zero and pushes are dropped.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/host.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace ds {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag);
}

namespace {

// The live Bullet body, brought up to date with the fields, or nullptr while
// the component is not live.
btRigidBody* Live(const Rigidbody& r) {
  if (!r.isActiveAndEnabled()) return nullptr;
  return r.host().Service<PhysicsWorld>().BulletBody(r);
}

// Forces act on simulated bodies only; kinematic ones follow their transform.
btRigidBody* Simulated(const Rigidbody& r) {
  btRigidBody* body = Live(r);
  if (!body || r.isKinematic) return nullptr;
  // Bullet does not move a sleeping body, so a force or velocity given to one would have no effect
  // until something else woke it.
  body->activate(true);
  return body;
}

// Bullet keeps only the inverse inertia; inverting it back gives the torque that produces the
// angular acceleration `v`.
btVector3 InertiaTimes(const btRigidBody& body, const btVector3& v) {
  return body.getInvInertiaTensorWorld().inverse() * v;
}

}  // namespace

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  // Called for its side effect: the lookup applies the changed field to Bullet now instead of at
  // the next step. On a component that is not live, only the field changes.
  Live(*this);
}

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* body = Live(*this);
  return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 v) {
  if (btRigidBody* body = Simulated(*this)) body->setLinearVelocity(ToBullet(v));
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* body = Live(*this);
  return body ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  if (btRigidBody* body = Simulated(*this)) body->setAngularVelocity(ToBullet(w));
}

// Force and Acceleration build up and act over the next step, while the other two change the
// velocity at once. With mass 2 and a force of 10, Acceleration applies 10 / 0.5 = 20, which gives
// 10 whatever the mass; Impulse adds 5 to the velocity and VelocityChange adds 10.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  btRigidBody* body = Simulated(*this);
  if (!body) return;
  btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body->applyCentralForce(f / body->getInvMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + f);
      break;
  }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  btRigidBody* body = Simulated(*this);
  if (!body) return;
  btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body->applyTorque(InertiaTimes(*body, t));
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t);
      break;
  }
}

void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
  btRigidBody* body = Live(*this);
  if (!body) return;
  // Turns the torque from the body's axes to world axes. AddTorque then does the kinematic check
  // and the waking, so the plain lookup is enough here.
  AddTorque(ToGlm(body->getWorldTransform().getBasis() * ToBullet(torque)), mode);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  btRigidBody* body = Simulated(*this);
  if (!body) return;
  btVector3 f = ToBullet(force);
  // Bullet wants the point of application as a world-space offset from the centre of mass; a
  // nonzero offset can add spin as well as push.
  btVector3 arm = ToBullet(position) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      body->applyForce(f / body->getInvMass(), arm);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // Scaled by mass so that the centre's velocity changes by exactly `force`; the spin still
      // depends on the offset and the inertia.
      body->applyImpulse(f / body->getInvMass(), arm);
      break;
  }
}

bool Rigidbody::IsSleeping() const {
  // The lookup used for pushes would wake the body and make this answer false every time.
  btRigidBody* body = Live(*this);
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnabled() {
  host().Service<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisabled() {
  host().Service<PhysicsWorld>().Remove(*this);
}

void Rigidbody::OnDestroyed() {}

}  // namespace ds
