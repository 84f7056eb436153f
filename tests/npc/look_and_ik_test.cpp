/*
 * Runs NPC components in a live host and reads back what one or more frames did to them. The look
 * tests move the player, run a frame and compare the guard's facing with the level direction to
 * the player. The IK tests build a captive whose animator runs the pass on layer 0, then check the
 * goals and weights left on the animator. The captive stays inactive until its markers and weights
 * are set, so its components start up with everything in place.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "npc/character_ik.h"
#include "npc/target_look.h"
#include "platform/engine/debug_log.h"
#include "tests/npc/npc_scene.h"

namespace ds::testing {
namespace {

using LookTest = NpcScene;

TEST_F(LookTest, TheCharacterTurnsToThePlayerAboutTheVerticalAxisOnly) {
  GameObject& guard = world().CreateObject("Guard");
  guard.transform().SetPosition({2, 1, 2});
  guard.AddComponent<TargetLook>();
  const struct {
    const char* name;
    glm::vec3 player;
  } cases[] = {
      {"ahead", {2, 1, 10}},
      {"behind", {2, 1, -5}},
      {"to the left", {-6, 1, 2}},
      {"above, ahead", {2, 9, 4}},
      {"below, to the right", {7, -3, 2}},
  };
  // One guard goes through all the cases, so each turn starts from the facing the case before it
  // left, and must be complete after a single frame.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MovePlayer(c.player);
    Frame();
    const glm::vec3 forward = guard.transform().forward();
    glm::vec3 level = c.player - guard.transform().position();
    // For "above, ahead" the offset is (0, 8, 2); without its height it is (0, 0, 2), so the guard
    // should face along +z.
    level.y = 0.0f;
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "no pitch";
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(forward, glm::normalize(level)), 0.9999f);
    EXPECT_NEAR(glm::dot(guard.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f) << "no roll";
  }
}

TEST_F(LookTest, APlayerStraightOverheadLeavesTheFacingAsItWas) {
  GameObject& guard = world().CreateObject("Guard");
  guard.AddComponent<TargetLook>();
  // Turns the guard away from its starting rotation first, so that a reset to the default facing
  // would show up as a change.
  MovePlayer({5, 0, 0});
  Frame();
  const glm::quat facing = guard.transform().rotation();
  // Straight above, the offset has no level part, so there is no direction to turn to.
  MovePlayer({0, 6, 0});
  Frame();
  EXPECT_EQ(guard.transform().rotation(), facing);
}

TEST_F(LookTest, WithoutAPlayerTheCharacterKeepsItsFacing) {
  // The fixture has already made the player, so its tag is taken away instead, before the guard
  // exists to look for it.
  player.SetTag("Untagged");
  GameObject& guard = world().CreateObject("Guard");
  guard.AddComponent<TargetLook>();
  guard.transform().SetLocalEulerAngles({0, 30, 0});
  const glm::quat facing = guard.transform().rotation();
  host.RunFrames(5);
  EXPECT_EQ(guard.transform().rotation(), facing);
}

// A tied-up captive: its animator runs the IK pass on layer 0, and its hands
// and feet are pinned to the four markers around the chair.
class IKTest : public NpcScene {
 protected:
  // The member initialisers at the end of the class have run by now, so the captive and both
  // components exist. The two weights differ, as do the four yaws, so a swapped weight or marker
  // is noticed.
  IKTest() {
    animator.ikPassLayers.push_back(0);
    ik.leftFootPositionWeight = 0.25f;
    ik.leftFootRotationWeight = 0.75f;
    ik.leftFootObj = Marker("LeftFoot", {-0.2f, 0, 0.3f}, 10);
    ik.rightFootobj = Marker("RightFoot", {0.2f, 0, 0.3f}, 20);
    ik.rightHandPos = Marker("RightHand", {0.3f, 1, -0.2f}, 30);
    ik.lefthandPos = Marker("LeftHand", {-0.3f, 1, -0.2f}, 40);
    // Comes last: the captive wakes with all its markers assigned.
    captive.SetActive(true);
  }

  GameObject* Marker(const std::string& name, glm::vec3 at, float yaw) {
    GameObject& marker = world().CreateObject(name);
    marker.transform().SetPosition(at);
    marker.transform().SetLocalEulerAngles({0, yaw, 0});
    return &marker;
  }
  // Compares exactly, without tolerance, since the goals should carry the marker's own world
  // position and rotation. The weights set under the left foot's names are expected on all four
  // goals.
  void ExpectPinned(IKGoal goal, const ObjectRef& marker) {
    SCOPED_TRACE(marker->name());
    EXPECT_EQ(animator.GetIKPosition(goal), marker->transform().position());
    EXPECT_EQ(animator.GetIKRotation(goal), marker->transform().rotation());
    EXPECT_EQ(animator.GetIKPositionWeight(goal), 0.25f) << "every goal the same weights";
    EXPECT_EQ(animator.GetIKRotationWeight(goal), 0.75f);
  }
  void ExpectPinnedAll() {
    ExpectPinned(IKGoal::LeftFoot, ik.leftFootObj);
    ExpectPinned(IKGoal::RightFoot, ik.rightFootobj);
    ExpectPinned(IKGoal::RightHand, ik.rightHandPos);
    ExpectPinned(IKGoal::LeftHand, ik.lefthandPos);
  }

  // Members are built in the order they are declared, so the captive must stand before the
  // animator and the IK component that are added to it.
  GameObject& captive = [this]() -> GameObject& {
    GameObject& o = world().CreateObject("Captive");
    o.SetActive(false);
    return o;
  }();
  Animator& animator = captive.AddComponent<Animator>();
  CharacterIK& ik = captive.AddComponent<CharacterIK>();
};

TEST_F(IKTest, EachAnimatedFrameTheHandsAndFeetFollowTheirMarkers) {
  Frame();
  ExpectPinnedAll();
  ik.rightHandPos->transform().SetPosition({1, 1.5f, 0});  // the prop moved
  Frame();
  ExpectPinnedAll();
}

// Notes the layers of each IK pass it gets.
struct IKCounter : Component, AnimatorIKReceiver {
  static constexpr std::string_view kTypeName = "IKCounter";
  static void Describe(TypeBuilder<IKCounter>&) {}
  void OnAnimatorIK(int layer) override { layers.push_back(layer); }
  std::vector<int> layers;
};

TEST_F(IKTest, ThePassRunsOncePerLayerThatHasItOnAndNotWhileTheAnimatorIsOff) {
  TypeRegistry::Global().Add<IKCounter>();
  using Counter = IKCounter;
  Counter& counter = captive.AddComponent<Counter>();
  // The list is now {0, 2}, so one frame should bring two calls, in that order.
  animator.ikPassLayers.push_back(2);
  Frame();
  EXPECT_EQ(counter.layers, (std::vector<int>{0, 2}));

  // The counter is not cleared from here on: a size still at 2 means that no further pass came.
  animator.SetEnabled(false);
  Frame();
  EXPECT_EQ(counter.layers.size(), 2u) << "no animation, no pass";
  animator.SetEnabled(true);
  animator.ikPassLayers.clear();
  Frame();
  EXPECT_EQ(counter.layers.size(), 2u) << "no layer has the pass on";
}

TEST_F(IKTest, AMarkerLeftUnsetLeavesItsGoalToTheAnimationAndIsReportedOnce) {
  // A second host with its own world and log, because the fixture's captive has all four markers
  // set.
  Host other{QuietOptions()};
  GameObject& object = other.world().CreateObject("Captive");
  object.SetActive(false);
  Animator& goals = object.AddComponent<Animator>();
  goals.ikPassLayers.push_back(0);
  CharacterIK& pins = object.AddComponent<CharacterIK>();
  pins.leftFootObj = &other.world().CreateObject("LeftFoot");
  object.SetActive(true);
  other.RunFrames(3);
  // The foot's weight was not set in this test, so 1 is what the component starts with. The hand,
  // without a marker, stays at weight 0 and at the origin.
  EXPECT_EQ(goals.GetIKPositionWeight(IKGoal::LeftFoot), 1.0f);
  EXPECT_EQ(goals.GetIKPositionWeight(IKGoal::RightHand), 0.0f);
  EXPECT_EQ(goals.GetIKPosition(IKGoal::RightHand), glm::vec3(0));
  EXPECT_TRUE(other.log().Contains("'rightHandPos' is not set"));
  EXPECT_FALSE(other.log().Contains("Missing reference"));
}

}  // namespace
}  // namespace ds::testing
