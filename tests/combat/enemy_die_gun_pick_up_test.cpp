/*
 * Runs a gun drop through its life: one gun of several is chosen by a seeded random source, the
 * drop waits, then grows to full size. The fixture builds the drop inactive, fills in its fields
 * and activates it last, so the choice has been made by the time the constructor returns. The
 * tests then read which guns are active, or advance the host's clock and read the scale. Because
 * the seed goes in when the host is built, the choice can be repeated.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/enemy_die_gun_pick_up.h"
#include "platform/physics/rigidbody.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

struct GunDisplay {
  explicit GunDisplay(int guns, std::uint64_t seed = 1)
      : host([&] {
          // The seed has to be in the options before the host exists, hence a lambda inside the
          // initialiser.
          HostOptions options = QuietOptions();
          options.seed = seed;
          return options;
        }()) {
    World& world = host.world();
    for (int i = 0; i < guns; ++i) {
      GameObject& gun = world.CreateObject("Gun" + std::to_string(i), &root);
      // Guns start hidden, so any gun that Shown() reports was activated by the component.
      gun.SetActive(false);
      display.Guns.push_back(&gun);
    }
    display.intialScale = glm::vec3(0.2f);
    display.finalScale = glm::vec3(1.0f);
    display.initialWait = 1.0f;
    display.TimetoLerp = 2.0f;
    display.ParticlesRigidBody = &particles;
    particles.SetKinematic(true);
    // Must stay last: activation makes the component choose its gun, so the list and the scales
    // have to be filled in before it.
    root.SetActive(true);
  }

  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < display.Guns.Length(); ++i) {
      if (display.Guns[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i);
    }
    return shown;
  }

  static GameObject& Inactive(GameObject& object) {
    object.SetActive(false);
    return object;
  }

  // Declaration order matters here: root is created in host's world, and display and particles are
  // built on root.
  Host host;
  // Set up inactive, as a template is, then created.
  GameObject& root = Inactive(host.world().CreateObject("GunDrop"));
  EnemyDieGunPickUp& display = root.AddComponent<EnemyDieGunPickUp>();
  Rigidbody& particles = host.world().CreateObject("Particles", &root).AddComponent<Rigidbody>();
};

TEST(GunDisplay, ShowsExactlyOneGunPickedByTheSeededRandomSource) {
  std::set<int> picked;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GunDisplay one(1, seed);
    EXPECT_EQ(one.Shown(), std::vector<int>{0}) << "a single gun is always the one";
    GunDisplay three(3, seed);
    ASSERT_EQ(three.Shown().size(), 1u);
    EXPECT_EQ(GunDisplay(3, seed).Shown(), three.Shown()) << "the same seed, the same gun";
    picked.insert(three.Shown()[0]);
  }
  // Twenty seeds must between them reach all three indices, which rules out a choice that ignores
  // the seed.
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

TEST(GunDisplay, GrowsAfterItsPauseAndStopsAtFullSize) {
  GunDisplay gun(2);
  EXPECT_EQ(gun.root.transform().localScale(), glm::vec3(0.2f));
  gun.host.RunSeconds(0.9);
  EXPECT_EQ(gun.root.transform().localScale(), glm::vec3(0.2f));
  EXPECT_TRUE(gun.particles.isKinematic);

  // 0.9 + 1.1 = 2.0 s in all; less the 1 s pause that is half of the growth, so 0.2 + 0.8 * 0.5 =
  // 0.6.
  gun.host.RunSeconds(1.1);  // 1 s into the 2 s growth
  EXPECT_FALSE(gun.particles.isKinematic);
  EXPECT_TRUE(gun.display.AllowLerp);
  EXPECT_NEAR(gun.root.transform().localScale().x, 0.6f, 0.02f);

  // 3.5 s in all, past the end at 1 + 2 = 3 s, so the scale must equal the final one exactly.
  gun.host.RunSeconds(1.5);
  EXPECT_FALSE(gun.display.AllowLerp);
  EXPECT_EQ(gun.root.transform().localScale(), glm::vec3(1.0f));
}

TEST(GunDisplay, AnEmptyListShowsNothingAndStillGrows) {
  GunDisplay gun(0);
  gun.host.RunSeconds(3.5);
  EXPECT_EQ(gun.root.transform().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(gun.host.log().Lines().empty());
}

}  // namespace
}  // namespace ds::testing
