#include "platform/physics/dynamics_world.h"

#include <algorithm>

namespace ds {

void DynamicsWorld::saveKinematicState(btScalar dt) {
  if (keepKinematicState_) btDiscreteDynamicsWorld::saveKinematicState(dt);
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
