#pragma once

#include <string_view>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Pins a character's hands and feet to four marker objects (a seated or
// tied-up pose that follows its props) in the IK pass of the animator on
// the same object: every goal takes its marker's position and rotation, all
// with the same two weights. Switch the pass on for the animator's layer
// (`ikPassLayers`). A marker left unset costs its goal only.
class CharacterIK : public Component, public AnimatorIKReceiver {
 public:
  static constexpr std::string_view kTypeName = "CharacterIK";
  static void Describe(TypeBuilder<CharacterIK>& t);

  void OnCreated() override;
  void OnAnimatorIK(int layerIndex) override;

  float leftFootPositionWeight = 1.0f;
  float leftFootRotationWeight = 1.0f;
  ObjectRef leftFootObj;
  ObjectRef rightFootobj;
  ObjectRef lefthandPos;
  ObjectRef rightHandPos;
  Ref<Animator> animator;

 private:
  void Pin(Animator& goals, IKGoal goal, const ObjectRef& marker);
};

}  // namespace ds
