#pragma once

#include <btBulletDynamicsCommon.h>

namespace ds {

class CollisionFilter;

// Keeps Bullet from pairing objects that can never collide: triggers (they
// look for overlaps themselves), two unmoving bodies, and layers the matrix
// keeps apart.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const CollisionFilter& filter) : filter_(filter) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const CollisionFilter& filter_;
};

// The same per collider inside compound shapes (Bullet asks for every pair of
// child shapes).
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);

}  // namespace ds
