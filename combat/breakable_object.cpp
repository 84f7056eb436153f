#include "combat/breakable_object.h"

#include "combat/bullets_damage.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {

namespace {

// The break sound's pitch varies from object to object.
constexpr float kMinPitch = 0.7f;
constexpr float kMaxPitch = 1.1f;
// The chunks' spin: each torque factor is drawn from [-kSpin, kSpin].
constexpr float kSpin = 5.0f;

// Each chunk is pushed out backwards along its own axis and set spinning
// about its own forward and right axes.
void ThrowChunk(Random& random, const ObjectRef& chunk, float force, float rotation) {
  chunk->SetActive(true);
  auto* body = chunk->GetComponent<Rigidbody>();
  if (body == nullptr) ThrowMissing("chunk '" + chunk->Path() + "' has no Rigidbody");
  body->AddForce(-chunk->transform().forward() * force);
  const float r1 = random.Range(-kSpin, kSpin);
  const float r2 = random.Range(-kSpin, kSpin);
  body->AddRelativeTorque(glm::vec3(0, 0, 1) * (-rotation * r1));
  body->AddRelativeTorque(glm::vec3(1, 0, 0) * (-rotation * r2));
}

}  // namespace

void ThrowChunks(Component& owner, std::string_view callback, const Array<ObjectRef>& chunks,
                 float force, float rotation) {
  // By index: showing a chunk runs its own callbacks, which may touch the list.
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    owner.gameObject().world().Guarded(
        owner, callback, [&] { ThrowChunk(owner.random(), chunks[i], force, rotation); });
  }
}

template <class F>
void BreakableObject::Step(std::string_view callback, F&& step) {
  gameObject().world().Guarded(*this, callback, std::forward<F>(step));
}

void BreakableObject::OnFirstFrame() {
  if (AutoDestroy) Invoke("Crushing", AutoDestTime);
  if (auto* audio = gameObject().GetComponent<AudioSource>())
    audio->pitch = random().Range(kMinPitch, kMaxPitch);
  for (std::size_t i = 0; i < HidingObjs.size(); ++i)
    Step("OnFirstFrame", [&] { HidingObjs[i]->SetActive(true); });
}

// One tap breaks it; the next finds the click used up.
void BreakableObject::OnTapped() {
  if (!BreakByClick) return;
  BreakByClick = false;
  Crushing();
}

bool BreakableObject::TakeProjectile(const Collision& collision) {
  const BulletsDamage* bullet = BulletsDamage::On(collision);
  if (bullet == nullptr) return false;
  Health -= bullet->Damage;
  return Health <= 0;
}

void BreakableObject::Crushing() {
  for (std::size_t i = 0; i < HidingObjs.size(); ++i)
    Step("Crushing", [&] { HidingObjs[i]->SetActive(false); });
  if (GameObject* fx = FX.Get()) fx->SetActive(true);
  if (auto* audio = gameObject().GetComponent<AudioSource>()) audio->Play();
  SwitchOff();
  ThrowChunks(*this, "Crushing", Chunks, ExplosionForce, ChunksRotation);
  if (DestroyAftertime) Invoke("DestructObject", time);
}

void BreakableObject::SwitchOff() {
  if (auto* collider = gameObject().GetComponent<Collider>()) collider->SetEnabled(false);
}

void BreakableObject::DestructObject() {
  gameObject().world().Destroy(gameObject());
}

}  // namespace ds
