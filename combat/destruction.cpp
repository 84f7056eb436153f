/*
 * Turns collisions and weapon hits into an immediate call to Crushing, and supplies the SwitchOff
 * step that hides the prop and stills its body.
 */
#include "combat/destruction.h"

#include "combat/bullets_damage.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace ds {

void destruction::Describe(TypeBuilder<destruction>& t) {
  DescribeBreakable(t);
  t.Field("strength", &destruction::strength);
}

void destruction::OnCollisionEnter(const Collision& collision) {
  if (BulletsDamage::On(collision) != nullptr) {
    // TakeProjectile alone judges a projectile: one that does not finish the prop returns here,
    // however fast it flew, and skips the speed test.
    if (TakeProjectile(collision)) Crushing();
    return;
  }
  // Strictly above: with strength 5.0, a knock at exactly 5.0 breaks nothing.
  if (collision.relativeSpeed > strength) Crushing();
}

void destruction::ReceiveHit(const Hit& hit) {
  if (hit.fromPlayer && !hit.explosion) Crushing();
}

void destruction::SwitchOff() {
  if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
  BreakableObject::SwitchOff();
  if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetKinematic(true);
}

}  // namespace ds
