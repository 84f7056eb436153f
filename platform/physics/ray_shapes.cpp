/*
 * Solves in closed form for the point where a ray enters a box, sphere or capsule centred on the
 * origin of its own frame. The function at the end picks the test by Bullet's shape type, and the
 * capsule test reuses the sphere test for its ends. The result is written only on a hit, and the
 * direction must be a unit vector because the sphere's equation assumes it.
 */
#include "platform/physics/ray_shapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace ds {

namespace {

// Narrows the ray to the span between each pair of faces, keeping the latest entry and the
// earliest exit. With half extents of 1, a ray from x = -3 along +x enters at 2 and leaves at 4,
// so it hits at 2 with normal -x.
bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, float maxDistance,
            RayShapeHit& hit) {
  float enter = -BT_LARGE_FLOAT;
  float leave = BT_LARGE_FLOAT;
  int enterAxis = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to these faces, the ray stays between them or misses; dividing would blow up.
    if (std::abs(d[axis]) < 1e-9f) {
      if (std::abs(o[axis]) > half[axis]) return false;
      continue;
    }
    float near = (-half[axis] - o[axis]) / d[axis];
    float far = (half[axis] - o[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  // A negative entry means the ray starts inside the box or beyond it.
  if (enter < 0.0f || enter >= maxDistance) return false;
  hit.distance = enter;
  hit.normal = btVector3(0, 0, 0);
  hit.normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return true;
}

// Entry into the sphere around `centre`, if the ray starts outside it.
bool RaySphere(const btVector3& centre, float radius, const btVector3& o, const btVector3& d,
               float maxDistance, RayShapeHit& hit) {
  btVector3 from = o - centre;
  float c = from.length2() - radius * radius;
  float b = from.dot(d);
  if (c <= 0.0f || b > 0.0f) return false;
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0.0f || t >= maxDistance) return false;
  hit.distance = t;
  hit.normal = (from + d * t) / radius;
  return true;
}

bool RayCapsule(const btCapsuleShape& capsule, const btVector3& o, const btVector3& d,
                float maxDistance, RayShapeHit& hit) {
  int up = capsule.getUpAxis();
  float r = capsule.getRadius();
  float half = capsule.getHalfHeight();
  btVector3 axis(0, 0, 0);
  axis[up] = 1.0f;
  float along = std::clamp(o[up], -half, half);
  if ((o - axis * along).length2() <= r * r) return false;  // starts inside

  bool found = false;
  // The side of the cylinder, between the caps.
  btVector3 flatO = o - axis * o[up];
  btVector3 flatD = d - axis * d[up];
  float a = flatD.length2();
  // A ray along the axis never crosses the side, so only the caps can stop it.
  if (a > 1e-12f) {
    float b = flatO.dot(flatD);
    float c = flatO.length2() - r * r;
    float disc = b * b - a * c;
    if (disc >= 0.0f) {
      float t = (-b - std::sqrt(disc)) / a;
      float y = o[up] + d[up] * t;
      // Beyond the ends the cylinder is only its endless extension, so the caps decide there.
      if (t >= 0.0f && t < maxDistance && std::abs(y) <= half) {
        hit.distance = t;
        hit.normal = (flatO + flatD * t) / r;
        found = true;
      }
    }
  }
  // The caps, for rays that meet the ends.
  for (float end : {-half, half}) {
    RayShapeHit cap;
    // A cap counts only if nearer than the hit so far. With half 1 and radius 0.5, a ray down the
    // axis from 5 meets the lower sphere at 5.5, then the upper one replaces that at 3.5.
    float limit = found ? hit.distance : maxDistance;
    if (RaySphere(axis * end, r, o, d, limit, cap)) {
      hit = cap;
      found = true;
    }
  }
  return found;
}

}  // namespace

bool RayShape(const btCollisionShape& shape, const btVector3& origin, const btVector3& direction,
              float maxDistance, RayShapeHit& hit) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), origin,
                    direction, maxDistance, hit);
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(),
                       origin, direction, maxDistance, hit);
    case CAPSULE_SHAPE_PROXYTYPE:
      return RayCapsule(static_cast<const btCapsuleShape&>(shape), origin, direction, maxDistance,
                        hit);
    default:
      return false;
  }
}

}  // namespace ds
