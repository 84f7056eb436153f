/*
 * Lets a struck object look up the projectile behind a contact, while the projectile itself is
 * destroyed on any collision, whatever it hit.
 */
#include "combat/bullets_damage.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {

void BulletsDamage::Describe(TypeBuilder<BulletsDamage>& t) {
  t.Field("Damage", &BulletsDamage::Damage);
}

const BulletsDamage* BulletsDamage::On(const Collision& collision) {
  // The collider's own object is asked first, so its component wins when the body's object carries
  // one too.
  if (collision.gameObject != nullptr)
    if (auto* bullet = collision.gameObject->GetComponent<BulletsDamage>()) return bullet;
  if (collision.rigidbody != nullptr)
    return collision.rigidbody->gameObject().GetComponent<BulletsDamage>();
  return nullptr;
}

void BulletsDamage::OnCollisionEnter(const Collision&) {
  gameObject().world().Destroy(gameObject());
}

}  // namespace ds
