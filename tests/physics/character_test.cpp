// An animated character's hit boxes: kinematic bodies, each hanging from the
// one above it, that the physics world carries as one body while they are
// animated and lets go one by one as a ragdoll.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "tests/physics/physics_fixture.h"

namespace ds::testing {
namespace {

using Lines = std::vector<std::string>;

class CharacterTest : public PhysicsTest {
 protected:
  // Feet at `feet`: hips at 1 m, a spine above them, and an arm and a
  // forearm reaching out along +x at shoulder height, each a kinematic body.
  GameObject& Character(std::string name, glm::vec3 feet) {
    GameObject& root = world().CreateObject(std::move(name));
    root.transform().SetPosition(feet);
    GameObject& hips = Bone("Hips", root, feet + glm::vec3(0, 1, 0), {0.4f, 0.3f, 0.3f});
    GameObject& spine = Bone("Spine", hips, feet + glm::vec3(0, 1.4f, 0), {0.4f, 0.5f, 0.3f});
    GameObject& arm = Bone("Arm", spine, feet + glm::vec3(0.45f, 1.5f, 0), {0.5f, 0.1f, 0.1f});
    Bone("Forearm", arm, feet + glm::vec3(0.95f, 1.5f, 0), {0.5f, 0.1f, 0.1f});
    return root;
  }
  GameObject& Bone(std::string name, GameObject& parent, glm::vec3 at, glm::vec3 size) {
    GameObject& bone = Box(std::move(name), at, size, &parent);
    Body(bone, 5.0f, true);
    return bone;
  }
  // The name of what a ray from `from` along `direction` hits, or "none".
  std::string Hit(glm::vec3 from, glm::vec3 direction, std::uint32_t mask = kAllLayers,
                  const GameObject* ignore = nullptr) {
    auto hit = physics().Raycast(from, direction, 50.0f, mask, QueryTriggers::Ignore, ignore);
    return hit ? hit->collider->gameObject().name() : "none";
  }
};

TEST_F(CharacterTest, QueriesMeetEachBoneWhereItIsEvenRightAfterItMoved) {
  GameObject& enemy = Character("Enemy", {0, 0, 10});
  GameObject& arm = *enemy.Find("Hips/Spine/Arm");
  Step();
  EXPECT_EQ(Hit({0.95f, 1.5f, 0}, {0, 0, 1}), "Forearm");
  EXPECT_EQ(Hit({0, 1.4f, 0}, {0, 0, 1}), "Spine");

  // The arm swings down about the shoulder: the forearm goes with it.
  arm.transform().SetLocalRotation(glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1)));
  EXPECT_EQ(Hit({0.95f, 1.5f, 0}, {0, 0, 1}), "none");
  EXPECT_EQ(Hit({0.45f, 1.0f, 0}, {0, 0, 1}), "Forearm");

  // Walked and turned half round in the same frame, its bones with it.
  enemy.transform().SetPosition({3, 0, 10});
  enemy.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  EXPECT_EQ(Hit({2.55f, 1.0f, 0}, {0, 0, 1}), "Forearm");
  auto spine = physics().Raycast({3, 1.4f, 0}, {0, 0, 1});
  ASSERT_TRUE(spine);
  EXPECT_EQ(spine->collider->gameObject().name(), "Spine");
  EXPECT_EQ(spine->rigidbody, enemy.Find("Hips/Spine")->GetComponent<Rigidbody>());
  EXPECT_NEAR(spine->distance, 9.85f, 1e-4f);
  EXPECT_NEAR(spine->normal.z, -1.0f, 1e-4f);
  Step();
  EXPECT_EQ(Hit({2.55f, 1.0f, 0}, {0, 0, 1}), "Forearm") << "and after the step";
}

TEST_F(CharacterTest, MasksAndTheCasterLeaveOutSingleBones) {
  GameObject& enemy = Character("Enemy", {0, 0, 10});
  Character("Behind", {0, 0, 20});
  enemy.Find("Hips/Spine")->SetLayer(9);
  Step();
  struct Case {
    const char* name;
    glm::vec3 from;  // looking along +z
    std::uint32_t mask;
    const char* ignore;  // a path below the enemy, "" for the enemy, nullptr for none
    const char* hit;     // "Root/Bone"
  };
  const glm::vec3 chest{0, 1.4f, 0};
  const glm::vec3 hand{0.95f, 1.5f, 0};
  const Case cases[] = {
      {"nothing left out", chest, kAllLayers, nullptr, "Enemy/Spine"},
      {"the spine's layer left out", chest, ~LayerBit(9), nullptr, "Behind/Spine"},
      {"the enemy casting", chest, kAllLayers, "", "Behind/Spine"},
      {"its hips casting", chest, kAllLayers, "Hips", "Behind/Spine"},
      {"its arm casting", chest, kAllLayers, "Hips/Spine/Arm", "Enemy/Spine"},
      {"its spine casting, at the hand", hand, kAllLayers, "Hips/Spine", "Behind/Forearm"},
      {"its arm casting, at the hand", hand, kAllLayers, "Hips/Spine/Arm", "Behind/Forearm"},
      {"its forearm casting, at the hand", hand, kAllLayers, "Hips/Spine/Arm/Forearm",
       "Behind/Forearm"},
      {"the spine's layer left out, at the hand", hand, ~LayerBit(9), nullptr, "Enemy/Forearm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameObject* ignore = c.ignore ? (*c.ignore ? enemy.Find(c.ignore) : &enemy) : nullptr;
    auto hit = physics().Raycast(c.from, {0, 0, 1}, 50.0f, c.mask, QueryTriggers::Ignore, ignore);
    ASSERT_TRUE(hit);
    GameObject& bone = hit->collider->gameObject();
    EXPECT_EQ(bone.Root()->name() + "/" + bone.name(), c.hit);
  }
  // A layer is read at once, before any step.
  enemy.Find("Hips/Spine/Arm/Forearm")->SetLayer(2);
  auto hit = physics().Raycast(hand, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().Root()->name(), "Behind");
}

// Bones read and let go at the speed their character walks at, and a
// ragdoll's bones are bodies of their own that rays and crates still meet.
TEST_F(CharacterTest, BonesLetGoKeepTheSpeedTheirCharacterWalkedAt) {
  Floor();
  GameObject& enemy = Character("Enemy", {0, 0, 0});
  Rigidbody& forearm = *enemy.Find("Hips/Spine/Arm/Forearm")->GetComponent<Rigidbody>();
  Step();
  const float speed = 2.0f;  // along x
  for (int i = 0; i < 10; ++i) {
    enemy.transform().Translate({speed * dt(), 0, 0});
    Step();
  }
  EXPECT_NEAR(forearm.velocity().x, speed, 1e-2f);
  EXPECT_NEAR(forearm.velocity().y, 0.0f, 1e-2f);

  const float from = forearm.transform().position().x;
  physics().SetRagdollKinematic(enemy, false);
  EXPECT_NEAR(forearm.velocity().x, speed, 1e-2f) << "let go at its speed";
  Step(5);
  EXPECT_NEAR(forearm.transform().position().x - from, 5 * speed * dt(), 0.03f);
  Step(200);
  EXPECT_LT(enemy.Find("Hips")->transform().position().y, 0.5f) << "fallen";
  const glm::vec3 spine = enemy.Find("Hips/Spine")->transform().position();
  auto hit = physics().Raycast(spine + glm::vec3(0, 3, 0), {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().Root(), &enemy);
  EXPECT_FALSE(hit->rigidbody->isKinematic);

  // Animated again, it stands where it is put and carries its bones.
  physics().SetRagdollKinematic(enemy, true);
  for (GameObject* bone : {enemy.Find("Hips"), enemy.Find("Hips/Spine")}) {
    bone->transform().SetLocalPosition(bone == enemy.Find("Hips") ? glm::vec3(0, 1, 0)
                                                                  : glm::vec3(0, 0.4f, 0));
    bone->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  enemy.transform().SetPosition({0, 0, 10});
  Step(3);
  EXPECT_EQ(Hit({0, 1.4f, 0}, {0, 0, 1}), "Spine");
}

TEST_F(CharacterTest, TriggersAndCratesMeetTheBonesOfAWalkingCharacter) {
  Floor();
  GameObject& zone = Box("Zone", {4, 1.05f, 0}, {1, 1.9f, 4});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  ContactLog& zoneLog = Log(zone);
  GameObject& enemy = Character("Enemy", {0, 0, 0});
  // A trigger the spine carries (its reach): it sees the other bones, never
  // the spine's own box.
  GameObject& reach = world().CreateObject("Reach", enemy.Find("Hips/Spine"));
  reach.transform().SetLocalPosition({0, 0, 0});
  auto& sphere = reach.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.45f;
  ContactLog& reachLog = Log(reach);
  Step();
  EXPECT_EQ(reachLog.Take(), (Lines{"enter Hips", "enter Arm"}));

  for (int i = 0; i < 60 && enemy.transform().position().x < 4.0f; ++i) {
    enemy.transform().Translate({0.1f, 0, 0});
    Step();
  }
  std::vector<std::string> entered;
  for (const std::string& line : zoneLog.Take()) {
    if (line.starts_with("enter")) entered.push_back(line);
  }
  EXPECT_EQ(entered, (Lines{"enter Forearm", "enter Arm", "enter Hips", "enter Spine"}));
  EXPECT_EQ(reachLog.Take().back(), "stay Arm") << "it walked with the spine";

  // A crate dropped on the standing character's shoulders rests on them.
  GameObject& crate =
      Box("Crate", enemy.transform().position() + glm::vec3(0, 3, 0), glm::vec3(0.3f));
  Body(crate, 1.0f);
  Step(120);
  EXPECT_NEAR(crate.transform().position().y, 1.65f + 0.15f, 0.02f) << "on the spine's top";
}

// A walking character's bones carry nothing else until something comes:
// whatever is put or brought below a bone walks with it from then on.
TEST_F(CharacterTest, WhatComesUnderABoneLaterWalksWithIt) {
  GameObject& enemy = Character("Enemy", {0, 0, 10});
  GameObject& forearm = *enemy.Find("Hips/Spine/Arm/Forearm");
  auto walk = [&](float x) {
    for (int i = 0; i < 3; ++i) {
      enemy.transform().Translate({x / 3, 0, 0});
      Step();
    }
  };
  auto at = [&](float dy) {
    const glm::vec3 hand = forearm.transform().position();
    auto hit = physics().Raycast({hand.x, hand.y + dy, 0}, {0, 0, 1}, 50.0f, kAllLayers,
                                 QueryTriggers::Collide);
    return hit ? hit->collider->gameObject().name() : std::string("none");
  };
  GameObject& holder = world().CreateObject("Holder");
  Ball("Brought", {0, 0, 0}, 0.1f).SetParent(&holder);
  walk(1.0f);
  holder.transform().SetPosition(forearm.transform().position() + glm::vec3(0, -0.3f, 0));
  holder.SetParent(&forearm);
  walk(1.0f);
  EXPECT_EQ(at(-0.3f), "Brought");

  GameObject& added = Ball("Added", forearm.transform().position() + glm::vec3(0, 0.3f, 0), 0.1f);
  added.GetComponent<SphereCollider>()->isTrigger = true;
  added.SetParent(&forearm);
  walk(2.0f);
  EXPECT_NEAR(forearm.transform().position().x, 4.95f, 1e-4f);
  EXPECT_EQ(at(0.3f), "Added");
  EXPECT_EQ(at(-0.3f), "Brought");
  EXPECT_EQ(at(0.0f), "Forearm");
}

}  // namespace
}  // namespace ds::testing
