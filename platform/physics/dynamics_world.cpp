#include "platform/physics/dynamics_world.h"

#include <algorithm>

namespace ds {

// A kinematic body that has not moved since the last step stands still:
// Bullet would work that out through an arc cosine of rounding noise.
void DynamicsWorld::saveKinematicState(btScalar dt) {
  if (!keepKinematicState_ || dt == 0) return;
  const btVector3 zero(0, 0, 0);
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
      continue;
    if (body->getWorldTransform() == body->getInterpolationWorldTransform()) {
      body->setLinearVelocity(zero);
      body->setAngularVelocity(zero);
      body->setInterpolationLinearVelocity(zero);
      body->setInterpolationAngularVelocity(zero);
    } else {
      body->saveKinematicState(dt);
    }
  }
}

// Only dynamic bodies move inside the step; everything else had its box set
// when it was pushed or built.
void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!object->isStaticOrKinematicObject() && object->isActive()) updateSingleAabb(object);
  }
}

void DynamicsWorld::WakeStatic(btCollisionObject* object) {
  if (object->getActivationState() == ISLAND_SLEEPING) wokenStatics_.push_back(object);
  object->setActivationState(ACTIVE_TAG);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  if (object->isStaticObject()) std::erase(wokenStatics_, object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::SettleStatics() {
  for (btCollisionObject* object : wokenStatics_) object->setActivationState(ISLAND_SLEEPING);
  wokenStatics_.clear();
}

}  // namespace ds
