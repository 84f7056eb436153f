#include "combat/metal_barrel.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/breakable_object.h"
#include "combat/bullets_damage.h"
#include "combat/location_damage.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace ds {

namespace {

// The barrel's sound varies from barrel to barrel.
constexpr float kMinPitch = 1.0f;
constexpr float kMaxPitch = 1.3f;
// How hard the blast pushes each hit box it strikes, away from the barrel.
constexpr float kBlastPush = 500.0f;

// A piece of another barrel: the tag is on the piece's collider or its body.
bool IsBarrelChunk(const Collision& collision) {
  if (collision.gameObject != nullptr && collision.gameObject->CompareTag(MetalBarrel::kChunkTag))
    return true;
  return collision.rigidbody != nullptr &&
         collision.rigidbody->gameObject().CompareTag(MetalBarrel::kChunkTag);
}

}  // namespace

void MetalBarrel::Describe(TypeBuilder<MetalBarrel>& t) {
  t.Field("Chunks", &MetalBarrel::Chunks)
      .Field("BurningTime", &MetalBarrel::BurningTime)
      .Field("Health", &MetalBarrel::Health)
      .Field("ExplosionForce", &MetalBarrel::ExplosionForce)
      .Field("ChunksRotation", &MetalBarrel::ChunksRotation)
      .Field("BreakByClick", &MetalBarrel::BreakByClick)
      .Field("DestroyAfterTime", &MetalBarrel::DestroyAfterTime)
      .Field("time", &MetalBarrel::time)
      .Field("ExpLight", &MetalBarrel::ExpLight)
      .Field("FireFX", &MetalBarrel::FireFX)
      .Field("AutoDestroy", &MetalBarrel::AutoDestroy)
      .Field("AutoDestTime", &MetalBarrel::AutoDestTime)
      .Field("farAreaEffect", &MetalBarrel::farAreaEffect)
      .Field("damage", &MetalBarrel::damage)
      .Op("BarrelDestroy", &MetalBarrel::BarrelDestroy)
      .Op("Crushing", &MetalBarrel::Crushing)
      .Op("DestructObject", &MetalBarrel::DestructObject);
}

void MetalBarrel::OnFirstFrame() {
  if (AutoDestroy) Invoke("Crushing", AutoDestTime);
  if (GameObject* fire = FireFX.Get()) fire->SetActive(false);
  if (auto* audio = gameObject().GetComponent<AudioSource>())
    audio->pitch = random().Range(kMinPitch, kMaxPitch);
}

void MetalBarrel::BarrelDestroy() {
  Health = 0;
  Ignite();
}

void MetalBarrel::Ignite() {
  if (burning_ || exploded_) return;
  burning_ = true;
  if (GameObject* fire = FireFX.Get()) fire->SetActive(true);
  Invoke("Crushing", BurningTime);
}

// One tap sets it on fire; the next finds the click used up.
void MetalBarrel::OnTapped() {
  if (!BreakByClick) return;
  BreakByClick = false;
  BarrelDestroy();
}

void MetalBarrel::ReceiveHit(const Hit& hit) {
  if (hit.fromPlayer && !hit.explosion) BarrelDestroy();
}

void MetalBarrel::OnCollisionEnter(const Collision& collision) {
  if (const BulletsDamage* bullet = BulletsDamage::On(collision)) {
    Health -= bullet->Damage;
    if (Health <= 0) Ignite();
    return;
  }
  if (IsBarrelChunk(collision)) BarrelDestroy();
}

void MetalBarrel::Crushing() {
  if (exploded_) return;
  exploded_ = true;
  DamageHitBoxesInRange();
  SwitchOff();
  ThrowChunks(*this, "Crushing", Chunks, ExplosionForce, ChunksRotation);
  if (DestroyAfterTime) Invoke("DestructObject", time);
  CheckLight();
}

// Every hit box in range takes the whole damage, so an enemy takes it once
// for each of its parts the blast reaches (until it dies).
void MetalBarrel::DamageHitBoxesInRange() {
  const glm::vec3 centre = transform().position();
  std::vector<Ref<LocationDamage>> struck;
  for (Collider* collider : host().Service<PhysicsWorld>().OverlapSphere(centre, farAreaEffect)) {
    if (auto* hitBox = collider->gameObject().GetComponent<LocationDamage>())
      struck.emplace_back(hitBox);
  }
  // Held weakly: a death may take other hit boxes with it.
  for (const Ref<LocationDamage>& ref : struck) {
    LocationDamage* hitBox = ref.Get();
    if (hitBox == nullptr) continue;
    const glm::vec3 away = centre - hitBox->transform().position();
    // A hit box at the very centre is thrown upwards.
    const glm::vec3 direction =
        glm::length(away) > 0.0f ? glm::normalize(away) * -kBlastPush : glm::vec3(0, kBlastPush, 0);
    gameObject().world().Guarded(*hitBox, "ApplyDamage", [&] {
      hitBox->ApplyDamage(damage, direction, centre, &transform(), false, true);
    });
  }
}

// The exploded barrel is gone from sight and from the physics, and stays put.
void MetalBarrel::SwitchOff() {
  if (GameObject* fire = FireFX.Get()) fire->SetActive(false);
  if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
  if (auto* collider = gameObject().GetComponent<Collider>()) collider->SetEnabled(false);
  if (auto* body = gameObject().GetComponent<Rigidbody>()) body->SetKinematic(true);
}

// A flash without a light is the scene's mistake: said once, at the blast.
void MetalBarrel::CheckLight() {
  const GameObject* flash = ExpLight.Get();
  if (flash != nullptr && flash->GetComponent<Light>() == nullptr)
    log().Write("Barrel '" + gameObject().Path() + "': ExpLight '" + flash->Path() +
                "' has no Light, so nothing fades");
}

void MetalBarrel::OnPhysicsStep() {
  if (!exploded_) return;
  const GameObject* flash = ExpLight.Get();
  Light* light = flash != nullptr ? flash->GetComponent<Light>() : nullptr;
  if (light == nullptr || light->intensity <= 0.0f) return;
  // Down to dark, never below it.
  light->intensity = std::max(0.0f, light->intensity - kLightFade);
}

void MetalBarrel::DestructObject() {
  gameObject().world().Destroy(gameObject());
}

}  // namespace ds
