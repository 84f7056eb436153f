/*
 * Fills the program-wide type registry with the combat component classes, one Add call per class.
 * The calls pass no names or field lists, since classes such as Door carry those themselves in
 * kTypeName and Describe. A new combat component therefore needs its header included here and its
 * own Add line below.
 */
#include "combat/combat_types.h"

#include "combat/bullet_projectile.h"
#include "combat/bullet_script.h"
#include "combat/bullets_damage.h"
#include "combat/character_damage.h"
#include "combat/destruction.h"
#include "combat/door.h"
#include "combat/door_script.h"
#include "combat/enemy_die_gun_pick_up.h"
#include "combat/head_shot.h"
#include "combat/health_pickup_my.h"
#include "combat/location_damage.h"
#include "combat/metal_barrel.h"
#include "combat/particle_explosion_time.h"
#include "combat/pe_destory_timed.h"
#include "combat/pick_up_gun.h"
#include "combat/projectile.h"
#include "combat/truck_destroy.h"
#include "combat/zombie_died.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterCombatTypes() {
  // Held by reference so that the additions reach the shared registry itself.
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<CharacterDamage>();
  registry.Add<LocationDamage>();
  registry.Add<HeadShot>();
  registry.Add<ZombieDied>();
  // The last-kill camera and the bullets.
  registry.Add<BulletProjectile>();
  registry.Add<BulletScript>();
  registry.Add<Projectile>();
  registry.Add<HealthPickupMy>();
  registry.Add<PickUpGun>();
  registry.Add<EnemyDieGunPickUp>();
  // Breakable doors, props and vehicles.
  registry.Add<Door>();
  // The class name is lower case, the same spelling as its kTypeName.
  registry.Add<destruction>();
  registry.Add<BulletsDamage>();
  registry.Add<DoorScript>();
  registry.Add<TruckDestroy>();
  registry.Add<ParticleExplosionTime>();
  registry.Add<PEDestoryTimed>();
  // Explosive barrels.
  registry.Add<MetalBarrel>();
}

}  // namespace ds
