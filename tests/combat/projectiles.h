#pragma once

#include "combat/bullets_damage.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace ds::testing {

// A player's bullet carrying `damage`, as a gun fires it.
inline GameObject& Bullet(World& world, int damage = 34) {
  GameObject& bullet = world.CreateObject("Bullet");
  bullet.AddComponent<BulletsDamage>().Damage = damage;
  return bullet;
}

// A contact from the projectile (or anything else) as the physics reports it.
inline Collision From(GameObject& other, float speed = 0.0f) {
  Collision c;
  c.gameObject = &other;
  c.relativeSpeed = speed;
  return c;
}

}  // namespace ds::testing
