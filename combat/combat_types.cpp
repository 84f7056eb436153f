#include "combat/combat_types.h"

#include "combat/bullet_projectile.h"
#include "combat/bullet_script.h"
#include "combat/projectile.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterCombatTypes() {
  [[maybe_unused]] TypeRegistry& registry = TypeRegistry::Global();
  // The last-kill camera and the bullets.
  registry.Add<BulletProjectile>();
  registry.Add<BulletScript>();
  registry.Add<Projectile>();
}

}  // namespace ds
