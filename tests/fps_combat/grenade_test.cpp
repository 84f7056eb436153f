/*
 * Tests grenades placed straight into the world, for fuse and blast, and grenades thrown through
 * the weapon by input, for flight, count and stored total. Blasts are read from the hit logs of
 * the arena's enemies and player. Times are chosen just before and just after a fuse ends, so a
 * fuse that burns too fast or too slowly fails.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fps/grenade.h"
#include "tests/fps_combat/arena.h"

namespace ds::testing {
namespace {

void Throw(InputRecord& in) {
  in.grenadeHold = true;
}

// The count goes into ammo, the number each throw is expected to lower by one.
WeaponBehaviour& AddGrenades(Arena& arena, int count) {
  WeaponBehaviour& g = arena.AddWeapon(WeaponSet::kGrenadeSlot, "Grenades");
  g.isGrenade = true;
  g.ammo = count;
  g.fireRate = 0.0f;
  return g;
}

TEST(Grenades, ExplodeOnceOnEveryHitBoxInTheirRadiusAfterTheFuse) {
  Arena arena;
  GameObject& far = arena.AddEnemy("Far", {0, 0, 20});
  auto& grenade = arena.host.world().CreateObject("Grenade").AddComponent<Grenade>();
  // From here the body's front is 0.8 ahead, and the head's centre about 2.1 away (1.85 up, 1
  // ahead), both within the radius of 3. The player is 9 away and the far enemy more than 10.
  grenade.transform().SetPosition({0, 0.1f, 9});
  grenade.radius = 3.0f;
  grenade.damage = 120.0f;
  grenade.fuseTime = 2.0f;
  arena.host.RunSeconds(1.9);
  HitLog& body = arena.log(*arena.enemy.Find("Body"));
  HitLog& head = arena.log(arena.enemyHead);
  EXPECT_TRUE(body.hits.empty()) << "the fuse is still burning";

  // Brings the total to 2.1 seconds, just past the fuse of 2.
  arena.host.RunSeconds(0.2);
  ASSERT_EQ(body.hits.size(), 1u);
  ASSERT_EQ(head.hits.size(), 1u);
  for (const Hit* h : {&body.hits[0], &head.hits[0]}) {
    EXPECT_TRUE(h->explosion);
    EXPECT_FALSE(h->fromPlayer);
    EXPECT_EQ(h->damage, 120.0f);
    EXPECT_GT(h->direction.z, 0.0f) << "away from the blast";
  }
  EXPECT_TRUE(arena.log(*far.Find("Body")).hits.empty()) << "outside the radius";
  EXPECT_TRUE(arena.playerHits.hits.empty());
  // Long enough for a second blast to show up if the grenade stayed alive after the first.
  arena.host.RunSeconds(5.0);
  EXPECT_EQ(body.hits.size(), 1u) << "one blast only";
  EXPECT_EQ(arena.host.world().FindByPath("Grenade"), nullptr);
}

TEST(Grenades, FuseBurnsInGameTime) {
  Arena arena;
  auto& grenade = arena.host.world().CreateObject("Grenade").AddComponent<Grenade>();
  grenade.transform().SetPosition({0, 0.1f, 9});
  grenade.fuseTime = 1.0f;
  // One frame at normal speed starts the fuse before time stops. The three seconds at scale 0 must
  // add nothing, so the last 1.1 seconds are what carry it past 1.0.
  arena.host.Frame(1.0f / 60);
  arena.host.clock().SetTimeScale(0.0f);
  arena.host.RunSeconds(3.0);
  EXPECT_TRUE(arena.log(arena.enemyHead).hits.empty()) << "a paused game holds the fuse";
  arena.host.clock().SetTimeScale(1.0f);
  arena.host.RunSeconds(1.1);
  EXPECT_EQ(arena.log(arena.enemyHead).hits.size(), 1u);
}

TEST(Grenades, AThrownGrenadeFallsShortOfAWallAndStopsAtIt) {
  Arena arena;
  arena.AddWall(4.0f);
  WeaponBehaviour& g = AddGrenades(arena, 1);
  g.throwSpeed = 15.0f;
  g.fuseTime = 5.0f;
  // The wall's near face is at 3.8 (4 less half of 0.4) and the enemy's front at 9.8, so a grenade
  // held by the wall is at least 6 away, beyond this radius of 4.
  g.explosionRadius = 4.0f;
  arena.host.Frame(1.0f / 60);
  arena.Press(Throw);
  // Two seconds are enough to land but leave the five-second fuse burning, so the grenade can
  // still be found. The four seconds after that take it past the blast.
  arena.host.RunSeconds(2.0);
  auto* grenade = arena.host.world().FindObjectOfType<Grenade>();
  ASSERT_NE(grenade, nullptr);
  EXPECT_TRUE(grenade->landed());
  EXPECT_LT(grenade->transform().position().z, 3.8f) << "it never passes the wall";
  arena.host.RunSeconds(4.0);
  EXPECT_TRUE(arena.log(*arena.enemy.Find("Body")).hits.empty()) << "the enemy is out of reach";
}

struct ThrowCase {
  const char* what;
  bool tutorial;
  int carried;
  int storedAfter;  // -1: "TotalGrenade" not written
  // The delay the throw must hand to the scheduling hook, or empty when the hook must not be
  // called.
  std::optional<double> check;
};

TEST(Grenades, AThrowSpendsOneAndStoresTheCountOutsideTheTutorial) {
  const ThrowCase cases[] = {
      {"normal throw", false, 3, 2, std::nullopt},
      {"last normal grenade", false, 1, 0, std::nullopt},
      {"tutorial grenade with more left", true, 2, -1, std::nullopt},
      {"last tutorial grenade", true, 1, -1, 4.0},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    Arena arena;
    bool tutorial = c.tutorial;
    std::vector<double> checks;
    arena.hooks().grenadeTutorialActive = [&] { return tutorial; };
    arena.hooks().scheduleGrenadeCheck = [&](double delay) { checks.push_back(delay); };
    // Seeded with -1 so that an unwritten total differs from a stored 0, which the last normal
    // grenade leaves.
    arena.host.store().SetInt("TotalGrenade", -1);
    arena.AddWeapon(0);
    WeaponBehaviour& g = AddGrenades(arena, c.carried);
    arena.host.Frame(1.0f / 60);
    arena.Press(Throw);
    EXPECT_EQ(g.ammo, c.carried - 1);
    EXPECT_EQ(arena.host.store().GetInt("TotalGrenade"), c.storedAfter);
    if (c.check) {
      EXPECT_EQ(checks, std::vector<double>{*c.check});
    } else {
      EXPECT_TRUE(checks.empty());
    }
    EXPECT_EQ(arena.weapons.currentWeapon, 0) << "an off-hand throw keeps the gun in hand";
  }
}

TEST(Grenades, HoldingTheControlThrowsOnceAndNoneAreLeftToThrow) {
  Arena arena;
  WeaponBehaviour& g = AddGrenades(arena, 2);
  arena.host.Frame(1.0f / 60);
  arena.input().grenadeHold = true;
  arena.host.RunFrames(30);
  EXPECT_EQ(g.ammo, 1) << "one throw per press";
  // The control has to be seen released for a frame before the next hold counts as a new press.
  arena.input() = InputRecord{};
  arena.host.Frame(1.0f / 60);
  arena.Press(Throw);
  EXPECT_EQ(g.ammo, 0);
  arena.host.Frame(1.0f / 60);
  arena.Press(Throw);
  EXPECT_EQ(g.ammo, 0) << "nothing left to throw";
  // Two grenades for three presses: the one with nothing left must not create an object either.
  EXPECT_EQ(arena.host.world().FindObjectsOfType<Grenade>().size(), 2u);
}

}  // namespace
}  // namespace ds::testing
