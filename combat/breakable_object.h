#pragma once

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Shows each of `chunks` and throws it backwards along its own axis with
// `force`, spinning about its own forward and right axes by up to five times
// `rotation`, with numbers from `owner`'s random source. An unset chunk, or
// one without a Rigidbody, costs one log line under `owner`'s `callback` and
// stops no other.
void ThrowChunks(Component& owner, std::string_view callback, const Array<ObjectRef>& chunks,
                 float force, float rotation);

// What doors, barricades and breakable props share: the intact parts shown
// until the object breaks, the prepared chunks thrown apart when it does, an
// optional break sound, a break by tap and an optional self-break and removal.
// `Door` and `destruction` differ only in what breaks them.
class BreakableObject : public Component {
 public:
  // The break: hides the intact parts, shows the effect, switches the object
  // off and throws the chunks. Every run throws them again.
  void Crushing();
  // Removes the broken object.
  void DestructObject();

  void OnFirstFrame() override;
  void OnTapped() override;

  Array<ObjectRef> Chunks;
  Array<ObjectRef> HidingObjs;
  int Health = 100;
  float ExplosionForce = 200.0f;
  float ChunksRotation = 20.0f;
  bool BreakByClick = false;
  bool DestroyAftertime = true;
  float time = 15.0f;
  ObjectRef FX;
  bool AutoDestroy = true;
  float AutoDestTime = 2.0f;

  // A projectile hit breaks the object this long after the fatal contact.
  static constexpr double kBreakDelay = 0.2;

 protected:
  template <class T>
  static void DescribeBreakable(TypeBuilder<T>& t);
  // Takes the damage of a projectile that struck it; true once it is spent.
  bool TakeProjectile(const Collision& collision);
  // Switches the intact object off so that it stops taking contacts.
  virtual void SwitchOff();
  // Runs one step of a callback; a missing scene reference ends that step only.
  template <class F>
  void Step(std::string_view callback, F&& step);
};

template <class T>
void BreakableObject::DescribeBreakable(TypeBuilder<T>& t) {
  t.Field("Chunks", &T::Chunks)
      .Field("HidingObjs", &T::HidingObjs)
      .Field("Health", &T::Health)
      .Field("ExplosionForce", &T::ExplosionForce)
      .Field("ChunksRotation", &T::ChunksRotation)
      .Field("BreakByClick", &T::BreakByClick)
      .Field("DestroyAftertime", &T::DestroyAftertime)
      .Field("time", &T::time)
      .Field("FX", &T::FX)
      .Field("AutoDestroy", &T::AutoDestroy)
      .Field("AutoDestTime", &T::AutoDestTime)
      .Op("Crushing", &T::Crushing)
      .Op("DestructObject", &T::DestructObject);
}

}  // namespace ds
