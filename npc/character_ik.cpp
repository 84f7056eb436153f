/*
 * Copies the pose of four marker objects into the animator's hand and foot goals. OnCreated finds
 * the animator and reports unset markers once; after that the animator's IK pass calls
 * OnAnimatorIK, which runs Pin for each limb. Markers are read afresh on each call, so the limbs
 * follow props that move.
 */
#include "npc/character_ik.h"

#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/world.h"

namespace ds {

void CharacterIK::Describe(TypeBuilder<CharacterIK>& t) {
  t.Field("leftFootPositionWeight", &CharacterIK::leftFootPositionWeight)
      .Field("leftFootRotationWeight", &CharacterIK::leftFootRotationWeight)
      .Field("leftFootObj", &CharacterIK::leftFootObj)
      .Field("rightFootobj", &CharacterIK::rightFootobj)
      .Field("lefthandPos", &CharacterIK::lefthandPos)
      .Field("rightHandPos", &CharacterIK::rightHandPos)
      .Field("animator", &CharacterIK::animator);
}

void CharacterIK::OnCreated() {
  animator = gameObject().GetComponent<Animator>();
  // Holds pointers to the members, paired with their field names so that the log line names the
  // field to fill in.
  const std::pair<const char*, const ObjectRef*> markers[] = {{"leftFootObj", &leftFootObj},
                                                              {"rightFootobj", &rightFootobj},
                                                              {"rightHandPos", &rightHandPos},
                                                              {"lefthandPos", &lefthandPos}};
  for (const auto& [name, marker] : markers) {
    if (!*marker) {
      log().Write("CharacterIK on '" + gameObject().Path() + "': '" + name +
                  "' is not set; that goal is left to the animation");
    }
  }
}

// The layer is ignored: with two layers listed, the same goals are simply written twice in a
// frame.
void CharacterIK::OnAnimatorIK(int /*layerIndex*/) {
  // The animator on this object makes the call, so it is there to be dereferenced.
  Animator& goals = *animator;
  Pin(goals, IKGoal::LeftFoot, leftFootObj);
  Pin(goals, IKGoal::RightFoot, rightFootobj);
  Pin(goals, IKGoal::RightHand, rightHandPos);
  Pin(goals, IKGoal::LeftHand, lefthandPos);
}

// A marker that is unset or gone leaves its goal as it was (said once, at
// creation), rather than pulling a hand to the world's origin.
void CharacterIK::Pin(Animator& goals, IKGoal goal, const ObjectRef& marker) {
  const GameObject* target = marker.Get();
  if (target == nullptr) return;
  // The two left-foot weights serve all four goals. The animator clamps them, so 1.5 is stored as
  // 1.
  goals.SetIKPositionWeight(goal, leftFootPositionWeight);
  goals.SetIKRotationWeight(goal, leftFootRotationWeight);
  goals.SetIKPosition(goal, target->transform().position());
  goals.SetIKRotation(goal, target->transform().rotation());
}

}  // namespace ds
