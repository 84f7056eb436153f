/*
 * Adds Rigidbody and the box, sphere and capsule colliders to the shared type registry, only when
 * RegisterPhysicsTypes is called, not at load.
 */
#include "platform/physics/physics_types.h"

#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ds {

void RegisterPhysicsTypes() {
  auto& registry = TypeRegistry::Global();
  registry.Add<Rigidbody>();
  registry.Add<BoxCollider>();
  registry.Add<SphereCollider>();
  registry.Add<CapsuleCollider>();
}

}  // namespace ds
