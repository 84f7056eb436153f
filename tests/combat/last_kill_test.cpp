/*
 * Checks what an enemy's death does when it completes the mission's kill target, and when it
 * happens in the grenade tutorial. Tests set the kill count by hand, place a soldier, kill it with
 * one large hit and read the results, partly at once and partly after a frame or some game time. A
 * last kill by the player from far enough away holds the player, slows the world and leaves the
 * enemy frozen for a second; other kills fall at once. The tutorial cases watch for a failure that
 * is scheduled at the kill and arrives two seconds later.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/static_variables.h"
#include "platform/animation/animator.h"
#include "platform/engine/clock.h"
#include "tests/combat/fight.h"

namespace ds::testing {
namespace {

class LastKillCamera : public Fight {
 protected:
  bool PlayerHeldForTheCamera() {
    // The scale is compared exactly, so call this straight after the shot, before a frame can
    // change it.
    return Shown("LastBulletAnim") && host.clock().timeScale() == 0.15f &&
           controller.invulnerable && !Shown("Hud/Crosshair");
  }
  int DroppedGuns() { return static_cast<int>(host.world().FindAllWithTag("Pickup").size()); }
};

// The last kill (the third) from the player, farther than the limit of 20,
// by a hand never hit by anything else, starts the kill camera.
enum class By { Player, Mine, Npc };

struct LastKillCase {
  std::string name;
  float distance;
  By by = By::Player;
  bool grazedByNpc = false;  // an NPC's bullet struck a body part before
  bool earlierKill = false;  // the target is not reached yet
  bool camera = false;
  bool dropsGun = false;
};

class LastKill : public LastKillCamera, public ::testing::WithParamInterface<LastKillCase> {};

TEST_P(LastKill, StartsTheCameraOnlyFromFarEnoughAndByThePlayerAlone) {
  const LastKillCase& c = GetParam();
  player.transform().SetPosition({0, 0, 0});
  CharacterDamage& enemy = Place("Soldier", {0, 0, c.distance});
  // The earlier graze is not played out; the flag it would leave on the enemy is set directly.
  enemy.KilledByExplosion = c.grazedByNpc;
  // Two counted kills make this one the third, which meets the target; with none counted it is
  // only the first.
  KillsSoFar(c.earlierKill ? 0 : 2);

  if (c.by == By::Mine) Blast(enemy, 500);
  if (c.by == By::Player) Shoot(enemy, 500);
  if (c.by == By::Npc) {
    // The ally stands 2 units to the side, so its shot travels along -x. It is passed as the
    // attacker with both the player and explosion flags false.
    CharacterDamage& ally = Place("Soldier", {2, 0, c.distance});
    enemy.ApplyDamage(500, {-1, 0, 0}, ally.transform().position(), &ally.transform(), false, false,
                      nullptr, 0.0f);
  }

  EXPECT_EQ(PlayerHeldForTheCamera(), c.camera);
  EXPECT_FALSE(Brain(enemy).enabled());
  EXPECT_EQ(enemy.ragdollActive, !c.camera) << "the camera's enemy stands frozen first";
  EXPECT_EQ(Shown("Player/Rifle/Model"), !c.camera);
  // The distance is taken only for a last kill that is the player's alone, and stays 0 otherwise.
  // It is taken even when too short for the camera: the close case records 5.
  const bool measured = !c.earlierKill && c.by == By::Player && !c.grazedByNpc;
  EXPECT_EQ(enemy.DistanceToPlayer, measured ? c.distance : 0.0f);
  // The bones and the dropped gun are read only after a further frame, unlike the checks before
  // it.
  host.Frame(kFrame);
  EXPECT_EQ(Bone(enemy, "Model/Hips").isKinematic, c.camera);
  // In the table a gun drops exactly where no distance was measured, so the kills at 5 and 20
  // units drop none although no camera starts.
  EXPECT_EQ(DroppedGuns(), c.dropsGun ? 1 : 0);
}

// The four flags closing each row are grazedByNpc, earlierKill, camera and dropsGun. The row at
// exactly 20 expects no camera, so the distance has to exceed the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastKill,
    ::testing::Values(
        LastKillCase{"FarKill", 30, By::Player, false, false, true, false},
        LastKillCase{"AtTheLimitNone", 20, By::Player, false, false, false, false},
        LastKillCase{"CloseNone", 5, By::Player, false, false, false, false},
        LastKillCase{"MineNoneAndTheGunDrops", 30, By::Mine, false, false, false, true},
        LastKillCase{"NpcShotNoneAndTheGunDrops", 30, By::Npc, false, false, false, true},
        LastKillCase{"GrazedByAnNpcNone", 30, By::Player, true, false, false, true},
        LastKillCase{"BeforeTheTargetNone", 30, By::Player, false, true, false, true}),
    ByName());

TEST_F(LastKillCamera, TheFrozenEnemyFallsAfterASecondOfGameTime) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 40});
  KillsSoFar(2);
  Shoot(enemy, 500, &Bone(enemy, "Model/Hips/Chest"));
  ASSERT_TRUE(PlayerHeldForTheCamera());

  RunGameSeconds(0.9);
  EXPECT_FALSE(enemy.ragdollActive);
  EXPECT_TRUE(Bone(enemy, "Model/Hips").isKinematic) << "still frozen in its pose";
  // 0.9 + 0.15 = 1.05 s of game time, just past the frozen second. The world may be slowed, so
  // this can take far more than 1.05 s of frames.
  RunGameSeconds(0.15);
  EXPECT_TRUE(enemy.ragdollActive);
  host.Frame(kFrame);
  EXPECT_FALSE(Bone(enemy, "Model/Hips").isKinematic);
  EXPECT_FALSE(enemy.ragdollState);
}

// The flight plays once a mission: a far kill after it dies as usual, without
// holding the player or slowing the world again.
TEST_F(LastKillCamera, ASecondFarKillAfterTheTargetDiesNormally) {
  CharacterDamage& first = Place("Soldier", {0, 0, 40});
  // Placed before the first shot, because Place runs a frame and would otherwise move the kill
  // camera on between the two kills.
  CharacterDamage& second = Place("Soldier", {5, 0, 40});
  KillsSoFar(2);
  Shoot(first, 500);
  ASSERT_TRUE(PlayerHeldForTheCamera());
  // The flight must count as started, since that is what should keep the second kill from starting
  // another.
  ASSERT_TRUE(killCamera.flightStarted());
  // What the flight's end gives back.
  host.clock().SetTimeScale(1.0f);
  controller.invulnerable = false;
  controller.ShowCrosshair(true);
  Object("Player/Rifle/Model").SetActive(true);

  // This enemy is about 40.3 units away, the root of 5² + 40², so distance alone would allow the
  // camera.
  Shoot(second, 500);

  EXPECT_EQ(mission.Enemieskilled, 4);
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
  EXPECT_FALSE(controller.invulnerable);
  EXPECT_TRUE(Shown("Hud/Crosshair"));
  EXPECT_TRUE(Shown("Player/Rifle/Model"));
  // The distance is still measured for a kill past the target, though no camera follows.
  EXPECT_EQ(second.DistanceToPlayer,
            glm::distance(second.transform().position(), player.transform().position()));
  host.Frame(kFrame);
  EXPECT_TRUE(second.ragdollActive) << "no frozen second";
  EXPECT_EQ(DroppedGuns(), 0) << "kills past the target drop no gun";
}

// On the grenade tutorial every kill but the third and later fails the
// tutorial two seconds later.
struct TutorialCase {
  std::string name;
  int slot;
  bool tutorialActive;
  int killsBefore;
  bool fails;
};

class GrenadeTutorial : public Fight, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(GrenadeTutorial, AKillThatIsNotTheThirdFailsTwoSecondsLater) {
  const TutorialCase& c = GetParam();
  // Grows the list to 11 entries so that slot 10, used by the tutorial cases, is a valid index.
  while (mission.LevelDetails.size() <= 10) {
    mission.LevelDetails.push_back({500, 5, 300, {}});
  }
  mission.SelectedLevels = c.slot;
  StaticVariables::Of(host).isGrenadeTutorialActive = c.tutorialActive;
  KillsSoFar(c.killsBefore);
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});

  // A blast is not the player's own shot, and 10 units is within the limit, so the kill camera
  // stays out of these cases.
  Blast(enemy, 500);

  EXPECT_EQ(mission.IsInvoking("LevelFailed_NoGrenadeKill"), c.fails);
  // 1.9 s and then 2.1 s lie on either side of the two-second delay.
  RunGameSeconds(1.9);
  EXPECT_FALSE(mission.onlyoncefail);
  RunGameSeconds(0.2);
  EXPECT_EQ(mission.onlyoncefail, c.fails);
}

// The count includes the kill itself, so killsBefore 2 makes it the third and nothing fails. The
// last two rows each remove one condition, the active flag or the slot, from a first kill that
// would otherwise fail.
INSTANTIATE_TEST_SUITE_P(Cases, GrenadeTutorial,
                         ::testing::Values(TutorialCase{"FirstKill", 10, true, 0, true},
                                           TutorialCase{"SecondKill", 10, true, 1, true},
                                           TutorialCase{"ThirdKill", 10, true, 2, false},
                                           TutorialCase{"FourthKill", 10, true, 3, false},
                                           TutorialCase{"TutorialOver", 10, false, 0, false},
                                           TutorialCase{"AnotherLevel", 3, true, 0, false}),
                         ByName());

}  // namespace
}  // namespace ds::testing
