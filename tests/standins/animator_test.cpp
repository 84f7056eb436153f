/*
 * Checks that the animator hands back what callers store in it: named bools, floats, integers and
 * triggers, plus a position, a rotation and two weights for each IK goal. Every test gets a new
 * host with one animator on one object, so defaults can be read before anything is written. Frames
 * matter to the trigger test alone.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/engine/host.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

class Animators : public ::testing::Test {
 protected:
  Host host{QuietOptions()};
  Animator& animator = host.world().CreateObject("Soldier").AddComponent<Animator>();
};

TEST_F(Animators, ParametersKeepTheirValuesAndUnknownNamesReadAsZero) {
  EXPECT_FALSE(animator.GetBool("Run"));
  EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
  EXPECT_EQ(animator.GetInteger("Weapon"), 0);

  animator.SetBool("Run", true);
  animator.SetFloat("Speed", 2.5f);
  animator.SetInteger("Weapon", 3);
  animator.SetFloat("Speed", 4.0f);
  EXPECT_TRUE(animator.GetBool("Run"));
  EXPECT_EQ(animator.GetFloat("Speed"), 4.0f) << "a second set replaces the first";
  EXPECT_EQ(animator.GetInteger("Weapon"), 3);

  // Each kind has its own names: a bool called Speed is not the float.
  EXPECT_FALSE(animator.GetBool("Speed"));
  // The bool Run is true at this point, yet it does not show through as an integer 1.
  EXPECT_EQ(animator.GetInteger("Run"), 0);
  EXPECT_FALSE(animator.GetBool("run")) << "names are case-sensitive";

  animator.SetBool("Run", false);
  EXPECT_FALSE(animator.GetBool("Run"));
}

TEST_F(Animators, TriggersStaySetUntilReset) {
  animator.SetTrigger("Fire");
  // Frames run between set and read so that a trigger clearing itself at the end of a frame would
  // be caught.
  host.RunFrames(3);
  EXPECT_TRUE(animator.GetTrigger("Fire"));
  EXPECT_FALSE(animator.GetTrigger("Reload"));

  animator.ResetTrigger("Fire");
  animator.ResetTrigger("Reload");  // resetting an unset trigger is harmless
  EXPECT_FALSE(animator.GetTrigger("Fire"));
}

TEST_F(Animators, EachIKGoalKeepsItsOwnTargetAndWeightsClampIntoZeroToOne) {
  const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  animator.SetIKPosition(IKGoal::LeftHand, {1, 2, 3});
  animator.SetIKRotation(IKGoal::LeftHand, turned);
  animator.SetIKPositionWeight(IKGoal::LeftHand, 0.75f);
  // Weights are out of range on both sides here: 2.0 reads back as 1.0 and -1.0 as 0.0, while the
  // 0.75 above is kept as given.
  animator.SetIKRotationWeight(IKGoal::LeftHand, 2.0f);
  animator.SetIKPositionWeight(IKGoal::RightFoot, -1.0f);

  EXPECT_EQ(animator.GetIKPosition(IKGoal::LeftHand), glm::vec3(1, 2, 3));
  EXPECT_EQ(animator.GetIKRotation(IKGoal::LeftHand), turned);
  EXPECT_EQ(animator.GetIKPositionWeight(IKGoal::LeftHand), 0.75f);
  EXPECT_EQ(animator.GetIKRotationWeight(IKGoal::LeftHand), 1.0f);
  EXPECT_EQ(animator.GetIKPositionWeight(IKGoal::RightFoot), 0.0f);

  // RightFoot belongs in this loop although its position weight was set, since that must leave its
  // other values at their defaults.
  for (IKGoal other : {IKGoal::LeftFoot, IKGoal::RightFoot, IKGoal::RightHand}) {
    EXPECT_EQ(animator.GetIKPosition(other), glm::vec3(0)) << int(other);
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(animator.GetIKRotation(other), glm::quat(1, 0, 0, 0)) << int(other);
    EXPECT_EQ(animator.GetIKRotationWeight(other), 0.0f) << int(other);
  }
}

}  // namespace
}  // namespace ds::testing
