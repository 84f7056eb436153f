/*
 * Vetoes collision pairs through the user pointers set on Bullet objects and shapes, first by
 * whole body, then by single collider.
 */
#include "platform/physics/pair_filter.h"

#include "platform/physics/collider_entry.h"
#include "platform/physics/collision_filter.h"
#include "platform/physics/physics_body.h"

namespace ds {

namespace {

const PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return static_cast<const PhysicsBody*>(object->getUserPointer());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const PhysicsBody* first = BodyOf(a);
  const PhysicsBody* second = BodyOf(b);
  if (!first || !second || first->trigger() || second->trigger()) return false;
  // Kinematic bodies and groups count as not dynamic here.
  if (!first->dynamic() && !second->dynamic()) return false;
  // A body's mask joins its members' layers (3 and 5 give 40), so one touchable layer admits the
  // whole body.
  return (filter_.Touchable(first->layers()) & second->layers()) != 0;
}

bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  auto* first = static_cast<const ColliderEntry*>(a->getUserPointer());
  auto* second = static_cast<const ColliderEntry*>(b->getUserPointer());
  // The placeholder ball of a body without colliders has no entry.
  if (!first || !second) return true;
  return first->filter->Allows(*first, *second);
}

}  // namespace ds
