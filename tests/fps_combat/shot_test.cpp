/*
 * Fires, reloads and swings weapons through the input record and reads the result from hit logs,
 * round counts and the hit marker. Each test sets the weapon's fields first and runs a frame, then
 * presses or holds a control. Timed checks fall on either side of the moment a shot, reload or
 * swing is due, so both early and late results fail.
 */
#include <gtest/gtest.h>

#include "tests/fps_combat/arena.h"

namespace ds::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Sets both the press and the hold, so one helper fires automatic and semi-automatic weapons
// alike.
void Fire(InputRecord& in) {
  in.firePress = true;
  in.fireHold = true;
}
void Reload(InputRecord& in) {
  in.reloadPress = true;
}

struct ShotCase {
  const char* what;
  float wallZ;  // 0: no wall
  bool enemyHit;
};

TEST(Shots, StrikeTheNearestThingOnTheRayAndNeverPassAWall) {
  const ShotCase cases[] = {
      {"open line", 0.0f, true},
      {"wall in front of the enemy", 5.0f, false},
      {"wall behind the enemy", 12.0f, true},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.what);
    Arena arena;
    // Stands in line behind the arena's enemy, to catch a shot that goes on through the first
    // body. The wall at 12 falls between the two.
    GameObject& behind = arena.AddEnemy("Behind", {0, 0, 15});
    if (c.wallZ > 0.0f) arena.AddWall(c.wallZ);
    WeaponBehaviour& gun = arena.AddWeapon(0);
    gun.damage = 30.0f;
    gun.force = 7;
    arena.host.Frame(kFrame);
    arena.Press(Fire);

    const auto& hits = arena.log(*arena.enemy.Find("Body")).hits;
    ASSERT_EQ(hits.size(), c.enemyHit ? 1u : 0u);
    EXPECT_TRUE(arena.log(*behind.Find("Body")).hits.empty()) << "the front enemy takes the shot";
    EXPECT_TRUE(arena.playerHits.hits.empty()) << "the shot leaves the player's own body";
    EXPECT_EQ(arena.hitMarker.activeSelf(), c.enemyHit);
    // The remaining checks read the first hit, which does not exist when the wall took the shot.
    if (!c.enemyHit) continue;
    const Hit& hit = hits.front();
    EXPECT_EQ(hit.damage, 30.0f);
    EXPECT_EQ(hit.force, 7);
    EXPECT_TRUE(hit.fromPlayer);
    EXPECT_FALSE(hit.explosion);
    EXPECT_EQ(hit.attacker, &arena.player);
    // The enemy stands at 10 and its body is 0.4 deep, so the front is at 10 - 0.2 = 9.8.
    EXPECT_NEAR(hit.point.z, 9.8f, 1e-3f) << "on the body's front face";
    EXPECT_NEAR(hit.direction.z, 1.0f, 1e-5f);
  }
}

TEST(Shots, HitMarkerShowsBrieflyAndOutOfRangeMisses) {
  Arena arena;
  WeaponBehaviour& gun = arena.AddWeapon(0);
  gun.hitMarkerTime = 0.1f;
  arena.host.Frame(kFrame);
  arena.Press(Fire);
  EXPECT_TRUE(arena.hitMarker.activeSelf());
  // Past the marker's 0.1 seconds, counted from the shot.
  arena.host.RunSeconds(0.15);
  EXPECT_FALSE(arena.hitMarker.activeSelf());

  gun.range = 9.0f;  // the enemy's front is 9.8 away
  arena.host.RunSeconds(1.0);
  arena.Press(Fire);
  // Still the one hit from the first shot, though two rounds are gone.
  EXPECT_EQ(arena.log(*arena.enemy.Find("Body")).hits.size(), 1u);
  EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip - 2) << "a miss still spends its round";
}

TEST(Shots, HoldingFireShootsAtTheFireRateUntilTheMagazineEmpties) {
  Arena arena;
  WeaponBehaviour& gun = arena.AddWeapon(0);
  gun.fireRate = 0.25f;
  // All three are set together: the magazine starts full, and one reload can fill it. With 5 in
  // reserve, that reload leaves 5 - 3 = 2.
  gun.bulletsPerClip = gun.bulletsToReload = gun.bulletsLeft = 3;
  gun.ammo = 5;
  gun.reloadTime = 1.0f;
  arena.host.Frame(kFrame);
  HitLog& body = arena.log(*arena.enemy.Find("Body"));

  arena.input().fireHold = true;
  arena.host.RunSeconds(0.6);  // shots at 0, 0.25 and 0.5
  EXPECT_EQ(body.hits.size(), 3u);
  EXPECT_EQ(gun.bulletsLeft, 0);
  arena.host.RunSeconds(0.3);  // the dry trigger starts a reload
  EXPECT_TRUE(gun.reloading);
  EXPECT_EQ(body.hits.size(), 3u) << "no shots while reloading";
  // The reload was under way at 0.9 and takes one second, so it is over by 1.9. The trigger is
  // still held, which lets a fourth shot follow. The exact number is left open because it depends
  // on when the reload began.
  arena.host.RunSeconds(1.0);
  EXPECT_FALSE(gun.reloading);
  EXPECT_EQ(gun.ammo, 2);
  EXPECT_GE(body.hits.size(), 4u) << "firing resumes once loaded";
}

TEST(Shots, SemiAutomaticWeaponsFireOncePerPress) {
  Arena arena;
  WeaponBehaviour& gun = arena.AddWeapon(0);
  gun.semiAuto = true;
  gun.fireRate = 0.0f;
  arena.host.Frame(kFrame);
  // Holding without a press must not fire this weapon at all.
  arena.input().fireHold = true;
  arena.host.RunFrames(10);
  EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip);
  arena.Press(Fire);
  // Two presses in neighbouring frames both count, with no released frame between them, since
  // firePress itself marks a new press. A grenade throw, which reads a hold, needs that gap.
  arena.Press(Fire);
  EXPECT_EQ(gun.bulletsLeft, gun.bulletsPerClip - 2);
}

// The expected load is the smallest of the room in the magazine, the share of one reload and the
// reserve. For 2 of 10 with a share of 3 and 30 in reserve, that is min(8, 3, 30) = 3, giving 5
// loaded and 27 left.
struct ReloadCase {
  int left, perClip, perReload, ammo;
  int leftAfter, ammoAfter;
};

TEST(Shots, ReloadLoadsWhatTheMagazineTheReloadAndTheReserveAllow) {
  const ReloadCase cases[] = {
      {2, 10, 10, 30, 10, 22},   // a full refill
      {2, 10, 3, 30, 5, 27},     // one reload loads only its share
      {2, 10, 10, 4, 6, 0},      // the reserve runs out
      {10, 10, 10, 30, 10, 30},  // a full magazine does not reload
      {0, 10, 10, 0, 0, 0},      // nothing to load
  };
  for (const ReloadCase& c : cases) {
    // The cases have no names, so the numbers label a failure, such as "2/10 +3 from 30".
    SCOPED_TRACE(::testing::Message()
                 << c.left << "/" << c.perClip << " +" << c.perReload << " from " << c.ammo);
    Arena arena;
    WeaponBehaviour& gun = arena.AddWeapon(0);
    gun.bulletsLeft = c.left;
    gun.bulletsPerClip = c.perClip;
    gun.bulletsToReload = c.perReload;
    gun.ammo = c.ammo;
    gun.reloadTime = 0.5f;
    arena.host.Frame(kFrame);
    arena.Press(Reload);
    // The reload takes 0.5 seconds: at 0.4 nothing may have arrived, and at 0.6 it must be
    // complete.
    arena.host.RunSeconds(0.4);
    EXPECT_EQ(gun.bulletsLeft, c.left) << "rounds arrive at the end of the reload";
    arena.host.RunSeconds(0.2);
    EXPECT_EQ(gun.bulletsLeft, c.leftAfter);
    EXPECT_EQ(gun.ammo, c.ammoAfter);
    EXPECT_FALSE(gun.reloading);
  }
}

TEST(Shots, MeleeStrikesAfterItsSwingDelayAndOnlyWithinReach) {
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close ? "enemy within reach" : "enemy out of reach");
    Arena arena;
    // The close enemy's front is at 0.8, inside the reach of 1.5, while the arena's own enemy
    // begins at 9.8.
    GameObject& target = close ? arena.AddEnemy("Close", {0, 0, 1.0f}) : arena.enemy;
    WeaponBehaviour& knife = arena.AddWeapon(0, "Knife");
    // The test gives the weapon no other melee setting than this delay and the reach below.
    knife.meleeSwingDelay = 0.3f;
    knife.meleeRange = 1.5f;
    knife.damage = 50.0f;
    arena.host.Frame(kFrame);
    HitLog& body = arena.log(*target.Find("Body"));

    arena.Press(Fire);
    EXPECT_TRUE(knife.meleeActive);
    EXPECT_TRUE(body.hits.empty()) << "the strike lands at the end of the swing";
    // Just past the swing delay of 0.3, when the strike has landed or missed and the swing is
    // over.
    arena.host.RunSeconds(0.35);
    EXPECT_FALSE(knife.meleeActive);
    EXPECT_EQ(body.hits.size(), close ? 1u : 0u);
    EXPECT_EQ(knife.bulletsLeft, knife.bulletsPerClip) << "a swing spends no rounds";
  }
}

}  // namespace
}  // namespace ds::testing
