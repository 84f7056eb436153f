#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class Rigidbody;

// A gun left where an enemy died: it shows one of its guns, picked at random,
// and after `initialWait` seconds grows from `intialScale` to `finalScale`
// over `TimetoLerp` seconds, its particles' body let go as it starts.
class EnemyDieGunPickUp : public Component {
 public:
  static constexpr std::string_view kTypeName = "EnemyDieGunPickUp";
  static void Describe(TypeBuilder<EnemyDieGunPickUp>& t);

  void AllowScaleUp();

  void OnCreated() override;
  void OnFrame() override;

  Array<ObjectRef> Guns;  // hidden in the scene; one is shown
  glm::vec3 intialScale{1.0f};
  glm::vec3 finalScale{1.0f};
  float TimetoLerp = 1.0f;
  float initialWait = 0.0f;
  Ref<Rigidbody> ParticlesRigidBody;
  float t = 0.0f;
  bool AllowLerp = false;

 private:
  void ShowOneGun();
};

}  // namespace ds
