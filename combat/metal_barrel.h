#pragma once

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/hit.h"

namespace ds {

// An explosive barrel. A player shot, a tap when `BreakByClick` is set,
// damaging projectiles that empty its health or a flying piece of another
// barrel (tagged "BarrelChunk") set it on fire; `BurningTime` later it
// explodes: every enemy hit box within `farAreaEffect` takes `damage` as an
// explosion, its own body vanishes, its pieces fly apart (and may set off the
// next barrel) and its light flash fades out. With `AutoDestroy` it explodes
// by itself `AutoDestTime` after it first runs, without burning first.
class MetalBarrel : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "MetalBarrel";
  static void Describe(TypeBuilder<MetalBarrel>& t);

  // What the flying pieces carry, so that they set off the barrels they strike.
  static constexpr std::string_view kChunkTag = "BarrelChunk";
  // The flash loses this much intensity every physics step after the blast.
  static constexpr float kLightFade = 0.3f;

  // Sets the barrel on fire.
  void BarrelDestroy();
  // The blast; it happens once, whatever asks for it again.
  void Crushing();
  // Removes the barrel's object.
  void DestructObject();

  bool burning() const { return burning_; }
  bool exploded() const { return exploded_; }

  void OnFirstFrame() override;
  void OnTapped() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnPhysicsStep() override;
  // Only the player's shots set it on fire; blasts and enemy fire do not.
  void ReceiveHit(const Hit& hit) override;

  Array<ObjectRef> Chunks;
  float BurningTime = 3.0f;
  int Health = 100;
  float ExplosionForce = 200.0f;
  float ChunksRotation = 20.0f;
  bool BreakByClick = true;
  bool DestroyAfterTime = true;
  float time = 5.0f;
  ObjectRef ExpLight;
  ObjectRef FireFX;
  bool AutoDestroy = true;
  float AutoDestTime = 2.0f;
  float farAreaEffect = 5.0f;  // the blast radius
  float damage = 0.0f;         // dealt to each hit box in the blast

 private:
  // Starts the fuse once: a burning barrel ignores every later ignition, so
  // that it explodes, and hurts what stands near it, only once.
  void Ignite();
  void DamageHitBoxesInRange();
  void SwitchOff();
  void CheckLight();

  bool burning_ = false;
  bool exploded_ = false;
};

}  // namespace ds
