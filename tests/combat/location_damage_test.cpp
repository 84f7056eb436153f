/*
 * Checks what a hit on an enemy's head or body does to its health, the headshot count, the medkit
 * award and the kill camera's target. Most tests hand a Hit from a CombatRig to a hit box's
 * ReceiveHit; the last one fires the gun instead. The results are then read from the enemy's
 * health, the rig's counters, the HUD objects and the log. The count belongs to the rig, so kills
 * in one rig add up and each table row builds a new rig. The sounds and the closing of the panel
 * are checked after RunSeconds has moved time on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "tests/combat/combat_rig.h"

namespace ds::testing {
namespace {

enum class From { Player, Blast, Npc };

// Lets a table row name the source of a hit while the test keeps a single path. The Hit has to
// come from the same rig that holds the enemy, since the rig is also where its effects are read.
Hit HitFrom(const CombatRig& rig, From from, float damage) {
  switch (from) {
    case From::Player:
      return rig.PlayerShot(damage);
    case From::Blast:
      return rig.Blast(damage);
    case From::Npc:
      return rig.NpcShot(damage);
  }
  return {};
}

// Only the player's hits are scaled by the body part; anything else marks
// the enemy as not the player's clean kill and leaves the kill camera alone.
TEST(HitBoxes, ScaleOnlyThePlayersDamageAndMarkEveryOtherHit) {
  struct Case {
    const char* what;
    From from;
    bool onHead;
    float taken;
    bool killedByExplosion;
  } cases[] = {
      {"player shot on the head (x2.5)", From::Player, true, 100.0f, false},
      {"player shot on the body (x1)", From::Player, false, 40.0f, false},
      {"enemy fire on the head", From::Npc, true, 40.0f, true},
      {"grenade on the head", From::Blast, true, 40.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatRig rig;
    Enemy enemy = rig.AddEnemy("Enemy", 10.0f, 250.0f);
    LocationDamage& part = c.onHead ? enemy.head : enemy.body;
    part.ReceiveHit(HitFrom(rig, c.from, 40.0f));
    // The player's head shot takes 40 x 2.5 = 100 and leaves 150; the other rows take 40 and leave
    // 210. No row kills, so `KilledByExplosion` is seen to be set by the hit itself and not by a
    // death.
    EXPECT_FLOAT_EQ(enemy.health.hitPoints, 250.0f - c.taken);
    EXPECT_EQ(enemy.health.KilledByExplosion, c.killedByExplosion);
    const bool player = c.from == From::Player;
    EXPECT_EQ(rig.bullet.BulletHitObject.Get(), player ? &part.gameObject() : nullptr)
        << "the kill camera flies to the part the player hit last";
  }
}

// The headshot bonus is for the player's own kill on the head from closer
// than 15 units; the head hit alone marks the death force, whatever kills.
TEST(HitBoxes, CountAHeadShotKillOnlyWhenAllItsConditionsHold) {
  struct Case {
    const char* what;
    From from;
    bool onHead;
    float distance;
    // Chosen against hits of 40. The player's head shot takes 100, so 100 hit points end at
    // exactly 0, which counts as a kill, while 150 leave 50. The other hits are x1 and need 40 hit
    // points to kill.
    float hitPoints;
    bool counted;
    bool killedByHeadShot;
  } cases[] = {
      {"player kills with a head shot from 14.9", From::Player, true, 14.9f, 100.0f, true, true},
      {"player kills with a head shot from 15", From::Player, true, 15.0f, 100.0f, false, true},
      {"player kills with a head shot from 40", From::Player, true, 40.0f, 100.0f, false, true},
      {"head shot that does not kill", From::Player, true, 5.0f, 150.0f, false, true},
      {"body shot that kills", From::Player, false, 5.0f, 40.0f, false, false},
      {"grenade kills on the head", From::Blast, true, 5.0f, 40.0f, false, false},
      {"enemy fire kills on the head", From::Npc, true, 5.0f, 40.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatRig rig;
    rig.fps.allowBulletTime = false;  // bullet time is only asked for here
    Enemy enemy = rig.AddEnemy("Enemy", c.distance, c.hitPoints);
    // A chance of 1 takes luck out of the bullet time check below.
    enemy.head.sloMoKillChance = 1.0f;
    (c.onHead ? enemy.head : enemy.body).ReceiveHit(HitFrom(rig, c.from, 40.0f));
    EXPECT_EQ(enemy.health.KilledByHeadShot, c.killedByHeadShot);
    EXPECT_EQ(rig.HeadShotCounts(), c.counted ? 1 : 0);
    EXPECT_EQ(rig.Shown("HUD/HeadShotInd"), c.counted);
    EXPECT_EQ(rig.Shown("HUD/MedicInstPanel"), c.counted);
    EXPECT_EQ(rig.fps.bulletTimeActive(), c.counted);
    // The sounds are looked for after a delay, so one that starts a little after the hit is still
    // found.
    rig.RunSeconds(0.6);
    AudioSystem& audio = rig.host.Service<AudioSystem>();
    EXPECT_EQ(audio.WasPlayed("squish"), c.counted);
    EXPECT_EQ(audio.WasPlayed("vocal"), c.counted);
  }
}

// The first head hit sets the mark but leaves the enemy alive, so nothing is counted; the second
// one kills and counts. 150 hit points fit this because a default shot to the head takes at least
// 100 (it kills a default enemy elsewhere) but less than 150.
TEST(HitBoxes, AHeadHitThatDoesNotKillLeavesTheCountToTheKillingHeadShot) {
  CombatRig rig;
  Enemy enemy = rig.AddEnemy("Enemy", 10.0f, 150.0f);
  enemy.head.ReceiveHit(rig.PlayerShot());
  EXPECT_TRUE(enemy.health.KilledByHeadShot);
  EXPECT_EQ(rig.HeadShotCounts(), 0);

  enemy.head.ReceiveHit(rig.PlayerShot());
  EXPECT_LE(enemy.health.hitPoints, 0.0f);
  EXPECT_EQ(rig.HeadShotCounts(), 1);
  EXPECT_EQ(rig.CountText(), "1");
  EXPECT_TRUE(rig.Shown("HUD/MedicInstPanel/MedicInstTxt"));
}

// The mark and the count part ways here: the mark stays from the earlier head hit, while the count
// looks at the hit that kills, which lands on the body.
TEST(HitBoxes, ABodyShotKillAfterAHeadHitKeepsTheHeadShotForceButCountsNothing) {
  CombatRig rig;
  Enemy enemy = rig.AddEnemy("Enemy", 10.0f, 120.0f);
  enemy.head.ReceiveHit(rig.PlayerShot());
  enemy.body.ReceiveHit(rig.PlayerShot());
  EXPECT_LE(enemy.health.hitPoints, 0.0f);
  EXPECT_TRUE(enemy.health.KilledByHeadShot);
  EXPECT_EQ(rig.HeadShotCounts(), 0);
}

// A dead enemy's head pays nothing: not on a second shot, not on another head
// part, not after the part is enabled again.
TEST(HitBoxes, OnlyTheHitThatKillsCountsSoCorpsesPayNoMedkits) {
  CombatRig rig;
  Enemy shotDead = rig.AddEnemy("ShotDead", 10.0f);
  shotDead.body.ReceiveHit(rig.PlayerShot(100.0f));
  Enemy headShot = rig.AddEnemy("HeadShot", 10.0f);
  headShot.head.ReceiveHit(rig.PlayerShot());
  ASSERT_EQ(rig.HeadShotCounts(), 1);

  // A second head part has its own once-per-enable state, which has not been used up. Only the
  // check that the enemy was still alive can keep it from paying.
  auto& jaw = rig.host.world().CreateObject("Jaw", &headShot.root);
  auto& secondHead = AddSetUp<LocationDamage>(jaw, [&](LocationDamage& d) {
    d.AIComponent = headShot.head.AIComponent;
    d.headShot = "headshot_clip";
  });
  for (int i = 0; i < 3; ++i) {
    shotDead.head.ReceiveHit(rig.PlayerShot());
    headShot.head.ReceiveHit(rig.PlayerShot());
    secondHead.ReceiveHit(rig.PlayerShot());
    headShot.head.SetEnabled(false);
    headShot.head.SetEnabled(true);  // the bonus of a part is paid once per enable
  }
  EXPECT_EQ(rig.HeadShotCounts(), 1);
  // The count alone could mislead, because it starts again after three: a fourth counted kill
  // would show 1 again. The medkit total would then be 1 and give it away.
  EXPECT_EQ(rig.Medkits(), 0);
}

TEST(HitBoxes, TheThirdCountedKillAwardsAMedkitAndThePanelClosesTheCycle) {
  CombatRig rig;
  for (int kill = 1; kill <= 2; ++kill) {
    rig.AddEnemy("Enemy" + std::to_string(kill), 10.0f).head.ReceiveHit(rig.PlayerShot());
    EXPECT_EQ(rig.CountText(), std::to_string(kill));
    EXPECT_TRUE(rig.Shown("HUD/MedicInstPanel/MedicInstTxt"));
    EXPECT_FALSE(rig.Shown("HUD/MedicInstPanel/MedicKitAwardedTxt"));
    EXPECT_EQ(rig.Medkits(), 0);
  }
  // Earlier kills may have started the animation too, so the third kill is measured against this
  // value and not against zero.
  const int animationStarts = rig.attention.starts;
  rig.AddEnemy("Enemy3", 10.0f).head.ReceiveHit(rig.PlayerShot());

  EXPECT_EQ(rig.CountText(), "3");
  EXPECT_TRUE(rig.Shown("HUD/MedicInstPanel"));
  EXPECT_FALSE(rig.Shown("HUD/MedicInstPanel/MedicInstTxt"));
  EXPECT_TRUE(rig.Shown("HUD/MedicInstPanel/MedicKitAwardedTxt"));
  EXPECT_EQ(rig.Medkits(), 1);
  EXPECT_EQ(rig.pouch.MedicKitCountTxt->text, "1");
  EXPECT_EQ(rig.pouch.MedicKitCountTxt->color, CombatRig::kHighlight);
  EXPECT_TRUE(rig.medicButton.interactable);
  EXPECT_EQ(rig.attention.starts, animationStarts + 1) << "the attention animation restarts";

  // The two runs bracket the moment the panel closes: 0.1 s before it the count still stands at 3,
  // 0.1 s after it the count is back at 0.
  rig.RunSeconds(CombatRig::kPanelSeconds - 0.1);
  EXPECT_EQ(rig.HeadShotCounts(), 3);
  rig.RunSeconds(0.2);
  EXPECT_EQ(rig.HeadShotCounts(), 0);
  EXPECT_FALSE(rig.Shown("HUD/MedicInstPanel"));
  // With the panel closed, each text's own flag is read. The texts must already be set back for
  // the next cycle, or its first kill would open the panel on the award text.
  EXPECT_TRUE(rig.Object("HUD/MedicInstPanel/MedicInstTxt").activeSelf());
  EXPECT_FALSE(rig.Object("HUD/MedicInstPanel/MedicKitAwardedTxt").activeSelf());
}

// However close together the kills come (a fourth while the award is still
// on screen, or each after the panel has closed), every third one pays.
TEST(HitBoxes, EveryThirdCountedKillAwardsAMedkitForTheWholeMission) {
  // The last gap closes the panel between kills, yet the second kill must still read 2. Closing
  // the panel therefore clears the count only once the cycle has reached 3.
  for (double gap : {0.1, 1.0, CombatRig::kPanelSeconds + 0.5}) {
    SCOPED_TRACE("seconds between kills: " + std::to_string(gap));
    CombatRig rig;
    for (int kill = 1; kill <= 10; ++kill) {
      SCOPED_TRACE("kill " + std::to_string(kill));
      rig.AddEnemy("Enemy" + std::to_string(kill), 10.0f).head.ReceiveHit(rig.PlayerShot());
      // Kills 1, 2, 3 give 1, 2, 3 and kill 4 gives 1 again. After kill 10 the text reads 1 and 10
      // / 3 = 3 medkits have been paid.
      const int inCycle = (kill - 1) % 3 + 1;
      EXPECT_EQ(rig.CountText(), std::to_string(inCycle));
      EXPECT_EQ(rig.Medkits(), kill / 3);
      EXPECT_TRUE(rig.Shown("HUD/MedicInstPanel"));
      EXPECT_EQ(rig.Shown("HUD/MedicInstPanel/MedicKitAwardedTxt"), inCycle == 3);
      EXPECT_EQ(rig.Shown("HUD/MedicInstPanel/MedicInstTxt"), inCycle != 3);
      rig.RunSeconds(gap);
    }
  }
}

TEST(HitBoxes, AMissingLinkLogsOneLineNamingTheHitBoxAndAppliesNothing) {
  struct Case {
    const char* what;
    bool withBrain;
    const char* logged;
  } cases[] = {
      {"no NPC AI", false, "Hit box 'Enemy/Model/Head' has no NPC AI (AIComponent)"},
      {"no CharacterDamage", true,
       "Hit box 'Enemy/Model/Head' finds no CharacterDamage on 'Brain'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatRig rig;
    Enemy enemy = rig.AddEnemy("Enemy", 10.0f);
    GameObject& brain = rig.host.world().CreateObject("Brain");
    enemy.head.AIComponent = c.withBrain ? &brain.AddComponent<NpcAi>() : nullptr;
    // The log is compared as a whole, so lines from building the scene must go first.
    rig.host.log().Clear();

    // 1000 is far more than the enemy's 100 hit points, so a hit that slipped through would show
    // in the health.
    enemy.head.ReceiveHit(rig.PlayerShot(1000.0f));
    EXPECT_EQ(rig.host.log().Lines(),
              std::vector<std::string>{std::string(c.logged) + ": the hit is ignored"});
    EXPECT_FLOAT_EQ(enemy.health.hitPoints, 100.0f);
    EXPECT_FALSE(enemy.health.KilledByHeadShot);
    EXPECT_EQ(rig.HeadShotCounts(), 0);
    EXPECT_EQ(rig.bullet.BulletHitObject.Get(), nullptr);
  }
}

TEST(HitBoxes, AnAwardWithoutAMedkitPouchIsStillSaved) {
  CombatRig rig;
  rig.host.world().Destroy(rig.pouch);
  // A frame is run so that the pouch is gone before the first kill.
  rig.host.Frame(1.0f / 60.0f);
  for (int kill = 1; kill <= 3; ++kill) {
    rig.AddEnemy("Enemy" + std::to_string(kill), 10.0f).head.ReceiveHit(rig.PlayerShot());
  }
  EXPECT_EQ(rig.Medkits(), 1);
  EXPECT_TRUE(rig.host.log().Contains("Player 'Player' has no HealthPickupMy"));
}

// The gun's own shot, down the camera's ray, reaches the head's hit box.
TEST(HitBoxes, APlayerShotFromTheGunCountsAsAHeadShot) {
  CombatRig rig;
  Enemy enemy = rig.AddEnemy("Enemy", 8.0f);
  rig.host.Frame(1.0f / 60.0f);  // the weapon set's first frame takes the gun out
  ASSERT_TRUE(rig.gun.Fire());
  EXPECT_LE(enemy.health.hitPoints, 0.0f);
  EXPECT_EQ(rig.HeadShotCounts(), 1);
  EXPECT_EQ(rig.bullet.BulletHitObject.Get(), &enemy.head.gameObject());
  EXPECT_EQ(enemy.head.CurrentWeaponComponent.Get(), &rig.gun);
}

}  // namespace
}  // namespace ds::testing
