#pragma once

#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace ds {

// Where a ray first enters a box, sphere or capsule, in the shape's own
// frame. Exact, where Bullet's convex cast misses surfaces the ray starts
// within a collision margin of, and several times cheaper. A ray that starts
// inside the shape does not hit it.
struct RayShapeHit {
  float distance = 0.0f;
  btVector3 normal{0, 0, 0};
};

// `direction` is a unit vector; only hits closer than `maxDistance` count.
bool RayShape(const btCollisionShape& shape, const btVector3& origin, const btVector3& direction,
              float maxDistance, RayShapeHit& hit);

}  // namespace ds
