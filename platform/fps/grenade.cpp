/*
 * Moves a grenade by ray-checked steps and later turns it into a blast. OnFirstFrame starts the
 * fuse, so the countdown runs whether or not the grenade has landed, while OnFrame flies it only
 * until landed_ is set. Explode takes the position reached by then, hands out the hits and
 * destroys the object.
 */
#include "platform/fps/grenade.h"

#include <set>

#include <glm/geometric.hpp>

#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/fps/weapon_hits.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ds {

namespace {
constexpr float kRestAboveSurface = 0.05f;
// Rays that start within a shape's collision margin miss it, so each step is
// cast from a little way back along the flight.
constexpr float kCastBack = 0.1f;
}  // namespace

void Grenade::Describe(TypeBuilder<Grenade>& t) {
  t.Field("fuseTime", &Grenade::fuseTime)
      .Field("radius", &Grenade::radius)
      .Field("damage", &Grenade::damage)
      .Field("force", &Grenade::force)
      .Field("gravity", &Grenade::gravity)
      .Field("velocity", &Grenade::velocity)
      .Field("explosionSound", &Grenade::explosionSound)
      .Field("thrower", &Grenade::thrower)
      .Op("Explode", &Grenade::Explode);
}

void Grenade::OnFirstFrame() {
  // The operation goes by the name registered in Describe, so the two strings must match.
  Invoke("Explode", fuseTime);
}

void Grenade::OnFrame() {
  if (landed_) return;
  const float dt = time().deltaTime();
  if (dt <= 0.0f) return;
  // Gravity changes the velocity before the step uses it: from rest, with a dt of 0.02, velocity.y
  // becomes -0.1962 and the step drops about 0.0039.
  velocity.y -= gravity * dt;
  const glm::vec3 from = transform().position();
  const glm::vec3 step = velocity * dt;
  const float length = glm::length(step);
  if (length <= 0.0f) return;
  const glm::vec3 back = step / length * kCastBack;
  // The extra kCastBack makes the ray still end at from + step: a step of 0.3 is checked by a ray
  // of 0.4 that starts 0.1 behind.
  auto hit = CastShot(host().Service<PhysicsWorld>(), from - back, step, length + kCastBack,
                      thrower.Get());
  if (hit) {
    transform().SetPosition(hit->point + hit->normal * kRestAboveSurface);
    velocity = glm::vec3(0.0f);
    landed_ = true;
    return;
  }
  transform().SetPosition(from + step);
}

void Grenade::Explode() {
  if (exploded_) return;
  exploded_ = true;
  const glm::vec3 centre = transform().position();
  if (!explosionSound.empty())
    host().Service<AudioSystem>().PlayClipAtPoint(explosionSound, centre);

  // One hit per object: a body whose hit boxes overlap several times still
  // takes the blast once on each of its parts.
  std::set<GameObject*> struck;
  for (Collider* c : host().Service<PhysicsWorld>().OverlapSphere(centre, radius)) {
    GameObject& target = c->gameObject();
    if (!struck.insert(&target).second) continue;
    const glm::vec3 at = target.transform().position();
    Hit blast;
    blast.damage = damage;
    // A target exactly at the centre gives a zero vector, which cannot be normalised, so its
    // direction is straight up.
    blast.direction =
        glm::length(at - centre) > 0.0f ? glm::normalize(at - centre) : glm::vec3(0.0f, 1.0f, 0.0f);
    blast.point = at;
    blast.attackerPosition = centre;
    blast.attacker = thrower.Get();
    blast.collider = c;
    blast.explosion = true;
    blast.force = force;
    DeliverHit(target, blast);
  }
  host().world().Destroy(gameObject());
}

}  // namespace ds
