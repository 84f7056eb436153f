#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

class Rigidbody;
}  // namespace ds
class btCollisionShape;
namespace ds {

// A collision shape on an object. Its layer is the object's layer. A collider
// with a Rigidbody on its object (or a parent) moves with that body; one
// without is static. A trigger reports enter, stay and exit instead of
// colliding.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset in the object's local space

  // The body this collider belongs to (on its object or a parent), if any.
  Rigidbody* attachedRigidbody() const;

  // The physics world keeps its own shape in step with these.
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // The Bullet shape for the object's world scale, and the fields it is made
  // from (the physics world rebuilds the shape when they change).
  virtual btCollisionShape* CreateShape(glm::vec3 scale) const = 0;
  virtual std::array<float, 6> shapeFields() const = 0;
};

class BoxCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "BoxCollider";
  static void Describe(TypeBuilder<BoxCollider>& t);
  btCollisionShape* CreateShape(glm::vec3 scale) const override;
  std::array<float, 6> shapeFields() const override;
  glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "SphereCollider";
  static void Describe(TypeBuilder<SphereCollider>& t);
  btCollisionShape* CreateShape(glm::vec3 scale) const override;
  std::array<float, 6> shapeFields() const override;
  float radius = 0.5f;
};

// Upright along `direction` (0 = x, 1 = y, 2 = z); `height` includes the caps.
class CapsuleCollider : public Collider {
 public:
  static constexpr std::string_view kTypeName = "CapsuleCollider";
  static void Describe(TypeBuilder<CapsuleCollider>& t);
  btCollisionShape* CreateShape(glm::vec3 scale) const override;
  std::array<float, 6> shapeFields() const override;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
};

}  // namespace ds
