/*
 * Ties each collider's life to the physics world and turns its fields into a Bullet shape.
 * Enabling, disabling and destroying are passed on as Add, Remove and Forget, while CreateShape
 * and shapeFields give the world a shape and the numbers to compare for changes. The shapes lie
 * about their own origin: center is reported in shapeFields but CreateShape leaves it out, and the
 * caller receives a raw pointer to own.
 */
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/host.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {

// Walks from the collider's own object up to the root, so the nearest live body wins. A disabled
// Rigidbody is passed over and the search goes on above it; null means that the collider is
// static.
Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* body = o->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnabled() {
  host().Service<PhysicsWorld>().Add(*this);
}

void Collider::OnDisabled() {
  host().Service<PhysicsWorld>().Remove(*this);
}

void Collider::OnDestroyed() {
  host().Service<PhysicsWorld>().Forget(*this);
}

namespace {

float MaxAbs(float a, float b) {
  return std::max(std::abs(a), std::abs(b));
}

// Bullet needs sizes above zero; a flattened object keeps a thin shape.
float Positive(float v) {
  return std::max(std::abs(v), 1e-4f);
}

}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("isTrigger", &BoxCollider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
}

btCollisionShape* BoxCollider::CreateShape(glm::vec3 scale) const {
  glm::vec3 half = size * scale * 0.5f;
  // Bullet takes half extents: size 2 at scale 3 gives 3. Positive also undoes the sign of a
  // mirrored scale.
  return new btBoxShape(btVector3(Positive(half.x), Positive(half.y), Positive(half.z)));
}

std::array<float, 6> BoxCollider::shapeFields() const {
  return {size.x, size.y, size.z, center.x, center.y, center.z};
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
}

btCollisionShape* SphereCollider::CreateShape(glm::vec3 scale) const {
  // A sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, -3, 2)
  // becomes 1.5.
  float largest = std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
  return new btSphereShape(Positive(radius * largest));
}

std::array<float, 6> SphereCollider::shapeFields() const {
  return {radius, 0.0f, 0.0f, center.x, center.y, center.z};
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

btCollisionShape* CapsuleCollider::CreateShape(glm::vec3 scale) const {
  // Keeps the index into scale valid whatever number was set: -1 acts as x, 7 as z.
  int axis = std::clamp(direction, 0, 2);
  float along = std::abs(scale[axis]);
  float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // With radius 0.5, height 2, direction 1 and scale (2, 3, 1), along is 3 and across 2, so r is 1
  // and the cylinder 6 - 2 = 4.
  float r = Positive(radius * across);
  // The height includes both caps; a capsule shorter than its width is a ball.
  float cylinder = std::max(height * along - 2.0f * r, 0.0f);
  switch (axis) {
    case 0:
      return new btCapsuleShapeX(r, cylinder);
    case 2:
      return new btCapsuleShapeZ(r, cylinder);
    default:
      return new btCapsuleShape(r, cylinder);
  }
}

std::array<float, 6> CapsuleCollider::shapeFields() const {
  return {radius, height, float(direction), center.x, center.y, center.z};
}

}  // namespace ds
