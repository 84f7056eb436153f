/*
 * Checks how transforms combine through parents, how reparenting treats position, and how lookups
 * walk the object tree. The transform tests set local or world values on small hierarchies, then
 * compare world results with positions worked out by hand. The lookup test builds its own host and
 * compares the returned objects by address, before and after a branch is deactivated.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/recorder.h"

namespace ds::testing {
namespace {

// Compares per axis with a tolerance, since quarter turns and normalised vectors leave small float
// errors.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public ::testing::Test {
 protected:
  Host host{QuietHost()};
  GameObject& parent = host.world().CreateObject("Parent");
  GameObject& child = host.world().CreateObject("Child", &parent);
};

TEST_F(Transforms, WorldValuesComposeThroughTheParentChain) {
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(glm::vec3(2));
  child.transform().SetLocalPosition({0, 0, 1});
  // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), a 90
  // degree yaw turns it to (2, 0, 0), and adding 10 gives x = 12.
  ExpectNear(child.transform().position(), {12, 0, 0});
  ExpectNear(child.transform().forward(), {1, 0, 0});

  // Setting a world position goes back through the parent: (10, 4, 0) less (10, 0, 0) is (0, 4,
  // 0), and dividing by the scale of 2 leaves (0, 2, 0).
  child.transform().SetPosition({10, 4, 0});
  ExpectNear(child.transform().localPosition(), {0, 2, 0});
  ExpectNear(child.transform().position(), {10, 4, 0});
}

// World matrices are kept between questions; whatever moves up the chain
// after a read must show in the next one.
TEST_F(Transforms, WorldPositionsFollowEveryChangeUpTheChainAfterARead) {
  GameObject& root = host.world().CreateObject("Root");
  GameObject& hips = host.world().CreateObject("Hips", &root);
  GameObject& hand = host.world().CreateObject("Hand", &hips);
  hips.transform().SetLocalPosition({0, 1, 0});
  hand.transform().SetLocalPosition({1, 0, 0});
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-5f; };
  // This first read matters: it gives the chain a stored world matrix, which the changes below
  // must make stale.
  EXPECT_TRUE(near(hand.transform().position(), {1, 1, 0}));

  root.transform().SetPosition({10, 0, 0});
  EXPECT_TRUE(near(hand.transform().position(), {11, 1, 0})) << "the root moved";
  hips.transform().SetLocalScale({2, 2, 2});
  EXPECT_TRUE(near(hand.transform().position(), {12, 1, 0})) << "the hips grew";
  root.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // The hand sits at (2, 1, 0) from the root; the yaw takes x to -z, giving (0, 1, -2) before the
  // root's 10 is added.
  EXPECT_TRUE(near(hand.transform().position(), {10, 1, -2})) << "the root turned";
  GameObject& other = host.world().CreateObject("Other");
  other.transform().SetPosition({0, 5, 0});
  // Passing false keeps the local position (1, 0, 0), so the hand lands at (1, 5, 0) under the new
  // parent.
  hand.SetParent(&other, false);
  EXPECT_TRUE(near(hand.transform().position(), {1, 5, 0})) << "a new parent";
  other.transform().SetPosition({0, 6, 0});
  EXPECT_TRUE(near(hand.transform().TransformPoint({0, 0, 1}), {1, 6, 1}));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
  parent.transform().SetLocalPosition({5, 0, 0});
  GameObject& other = host.world().CreateObject("Other");
  other.transform().SetLocalPosition({0, 3, 0});
  child.transform().SetLocalPosition({1, 0, 0});
  // Keeping the world position (6, 0, 0) under a parent at (0, 3, 0) rewrites the local one to (6,
  // -3, 0). The next move keeps that local value, hence (11, -3, 0) under the parent at x = 5.
  child.SetParent(&other);
  ExpectNear(child.transform().position(), {6, 0, 0});
  EXPECT_EQ(child.Path(), "Other/Child");
  child.SetParent(&parent, false);
  ExpectNear(child.transform().position(), {11, -3, 0});
  child.SetParent(nullptr);
  EXPECT_EQ(child.Path(), "Child");
  // Allowed because child was just detached. The next two calls would each close a loop in the
  // tree, so they must leave the parents as they are.
  parent.SetParent(&child);
  parent.SetParent(&parent);
  EXPECT_EQ(parent.parent(), &child) << "an object cannot become its own parent";
  child.SetParent(&parent);
  EXPECT_EQ(child.parent(), nullptr) << "nor move under its own child";
}

TEST_F(Transforms, LookAtTurnsTheForwardAxisToTheTarget) {
  child.transform().SetPosition({1, 1, 1});
  // The second target is straight overhead, where the direction is parallel to the y axis and a
  // cross product with that axis gives no sideways vector.
  for (glm::vec3 target : {glm::vec3(4, 1, 1), glm::vec3(1, 5, 1), glm::vec3(-2, -3, 7)}) {
    child.transform().LookAt(target);
    ExpectNear(child.transform().forward(), glm::normalize(target - glm::vec3(1, 1, 1)));
  }
}

TEST(Finds, SeeOnlyActiveObjectsUnlessAskedAndWalkInHierarchyOrder) {
  Host host(QuietHost());
  World& world = host.world();
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B", &a);
  GameObject& c = world.CreateObject("C");
  // One tag on all three makes the walk order decide which is found first: A, then its child B,
  // then C.
  a.SetTag("Enemy");
  b.SetTag("Enemy");
  c.SetTag("Enemy");
  AddRecorder(b, "b");
  AddRecorder(c, "c");
  EXPECT_EQ(world.FindByPath("A/B"), &b);
  EXPECT_EQ(world.FindByPath("/A/B"), &b);
  EXPECT_EQ(world.FindByPath("A/X"), nullptr);
  EXPECT_EQ(world.FindWithTag("Enemy"), &a);
  EXPECT_EQ(world.FindAllWithTag("Enemy").size(), 3u);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), b.GetComponent<Recorder>());
  // B's own flag stays on, but it counts as inactive under A. Lookups therefore skip both and
  // reach C, unless called with true.
  a.SetActive(false);
  EXPECT_EQ(world.FindWithTag("Enemy"), &c);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), c.GetComponent<Recorder>());
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(true), b.GetComponent<Recorder>());
  EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
}

}  // namespace
}  // namespace ds::testing
