#include "platform/physics/dynamics_world.h"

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

}  // namespace ds
