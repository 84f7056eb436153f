/*
 * Drives hits into a placed enemy and checks what they change: hit points, the health bar,
 * provocation, bullet time and the score of a kill. Hits arrive through the fixture's Shoot and
 * Blast, as a Hit passed to DeliverHit, or by a direct ApplyDamage call where a test must choose
 * the attacker, direction or explosion flag. The two parameterised suites prepare the state from a
 * table row, deliver one hit and compare the outcome with that row. The numbers rest on the
 * Soldier template having 100 hit points and a reward of 25.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_system.h"
#include "platform/fps/npc_registry.h"
#include "platform/fps/weapon_hits.h"
#include "tests/combat/fight.h"

namespace ds::testing {
namespace {

class Damage : public Fight {
 protected:
  GameObject& Bar(CharacterDamage& enemy) { return *enemy.gameObject().Find("HealthBar"); }
  // The fill shows health as its local x scale, so 1.0 is a full bar and 0.7 stands for 70 of 100
  // points.
  float FillRatio(CharacterDamage& enemy) {
    return enemy.gameObject().Find("HealthBar/Frame/Fill")->transform().localScale().x;
  }
};

TEST_F(Damage, AHitShowsTheBarForASecondWithTheHealthBeforeIt) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  EXPECT_FALSE(Bar(enemy).activeSelf()) << "hidden until hit";

  Shoot(enemy, 30);
  EXPECT_EQ(enemy.hitPoints, 70.0f);
  EXPECT_TRUE(Bar(enemy).activeSelf());
  EXPECT_EQ(FillRatio(enemy), 1.0f) << "the first hit still shows a full bar";

  // Half a second in, the first hit's bar is still up. The second hit leaves 50 points, yet the
  // fill must read 0.7, the 70 points held before it.
  RunGameSeconds(0.5);
  Shoot(enemy, 20);
  EXPECT_EQ(enemy.hitPoints, 50.0f);
  EXPECT_FLOAT_EQ(FillRatio(enemy), 0.7f) << "the bar lags one hit behind";
  EXPECT_EQ(enemy.CurrentHealthScale.x, FillRatio(enemy));

  // This is 0.5 + 0.55 = 1.05 s after the first hit but only 0.55 s after the second, so a later
  // hit must not prolong the display.
  RunGameSeconds(0.55);
  EXPECT_FALSE(Bar(enemy).activeSelf()) << "one second after the earliest hit still pending";
  EXPECT_FALSE(enemy.died);
  EXPECT_EQ(mission.Enemieskilled, 0);
}

TEST_F(Damage, HitsAfterDeathChangeNothing) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  int deaths = 0;
  enemy.onDie.AddListener([&] { ++deaths; });
  const int cashBefore = Cash();

  Shoot(enemy, 150);
  Shoot(enemy, 40);
  Blast(enemy, 500);

  // The listener, the mission count, the cash and the reward object are separate effects of a
  // kill. Each is counted, so that one repeated by the second shot or the blast shows up.
  EXPECT_EQ(enemy.hitPoints, 0.0f);
  EXPECT_TRUE(enemy.died);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(mission.Enemieskilled, 1);
  EXPECT_EQ(Cash(), cashBefore + 25) << "one reward";
  EXPECT_EQ(host.world().FindAllWithTag("RewardPop").size(), 1u);
  EXPECT_FALSE(Bar(enemy).activeSelf()) << "the kill hides the bar";
  EXPECT_FALSE(host.Service<NpcRegistry>().Contains(Brain(enemy)));
}

TEST_F(Damage, AFrameworkHitOnTheMainColliderCarriesItsFlags) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  Hit blast;
  blast.damage = 40;
  blast.direction = {1, 0, 0};
  blast.attackerPosition = {-3, 0, 10};
  blast.explosion = true;
  EXPECT_EQ(DeliverHit(enemy.gameObject(), blast), 1);
  EXPECT_EQ(enemy.hitPoints, 60.0f);
  EXPECT_TRUE(enemy.explosionCheck);
  EXPECT_EQ(enemy.attackerPos2, glm::vec3(-3, 0, 10));
  EXPECT_EQ(enemy.attackDir2, glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(Brain(enemy).lastAttackedTime, static_cast<float>(host.clock().time()));
}

// Provocation is judged on the health before the hit: below 65 % it turns the
// guard on its attacker.
enum class Attacker { None, Player, Foe, Friend, Prop };

// Fields left out of a row are false, including the expected `provoked`, so a row that names only
// an attacker expects no reaction.
struct ProvokeCase {
  std::string name;
  Attacker attacker;
  bool isExplosion = false;
  bool huntPlayer = false;
  bool ignoreFriendlyFire = false;
  bool provoked = false;
};

class Provocation : public Damage, public ::testing::WithParamInterface<ProvokeCase> {};

TEST_P(Provocation, TurnsAGuardBelowTheMarkOnItsAttacker) {
  const ProvokeCase& c = GetParam();
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  NpcAi& ai = Brain(enemy);
  ai.huntPlayer = c.huntPlayer;
  ai.ignoreFriendlyFire = c.ignoreFriendlyFire;
  CharacterDamage& other = Place("Soldier", {3, 0, 10});
  // Faction 1 has to match the guard's own faction from the template, or the Friend row would no
  // longer stand for an ally.
  Brain(other).factionNum = c.attacker == Attacker::Foe ? 2 : 1;
  Brain(other).eyeHeight = 1.2f;
  GameObject& prop = host.world().CreateObject("Barrel");
  Transform* attacker = nullptr;
  if (c.attacker == Attacker::Player) attacker = &player.transform();
  if (c.attacker == Attacker::Foe || c.attacker == Attacker::Friend) attacker = &other.transform();
  if (c.attacker == Attacker::Prop) attacker = &prop.transform();
  // 60 % is already below the mark before the hit lands, so health is not what keeps a row
  // unprovoked.
  enemy.hitPoints = 60;  // of 100

  enemy.ApplyDamage(10, {0, 0, 1}, {0, 0, 0}, attacker, c.attacker == Attacker::Player,
                    c.isExplosion, nullptr, 0.0f);

  EXPECT_EQ(ai.provoked, c.provoked);
  if (!c.provoked) return;
  if (c.attacker == Attacker::Player) {
    EXPECT_EQ(ai.target.Get(), &player);
    EXPECT_FLOAT_EQ(ai.targetEyeHeight, 0.5f) << "a quarter of the player's capsule";
    EXPECT_TRUE(ai.attackedByPlayer);
    EXPECT_EQ(ai.targetAIComponent.Get(), nullptr);
  } else {
    EXPECT_EQ(ai.target.Get(), &other.gameObject());
    EXPECT_EQ(ai.targetAIComponent.Get(), &Brain(other));
    EXPECT_FLOAT_EQ(ai.targetEyeHeight, 1.2f);
    EXPECT_FALSE(ai.attackedByPlayer);
  }
}

// After the attacker the columns are isExplosion, huntPlayer, ignoreFriendlyFire and the expected
// provoked. The two friendly-fire rows differ in the attacker: the flag shields the player but not
// an NPC of another faction.
INSTANTIATE_TEST_SUITE_P(
    Cases, Provocation,
    ::testing::Values(
        ProvokeCase{"ThePlayer", Attacker::Player, false, false, false, true},
        ProvokeCase{"AnNpcOfAnotherFaction", Attacker::Foe, false, false, false, true},
        ProvokeCase{"NotAnNpcOfItsOwnFaction", Attacker::Friend},
        ProvokeCase{"NotSomethingWithoutABrain", Attacker::Prop},
        ProvokeCase{"NotAHitWithoutAnAttacker", Attacker::None},
        ProvokeCase{"NotABlast", Attacker::Player, true},
        ProvokeCase{"NotAHunter", Attacker::Player, false, true},
        ProvokeCase{"NotThePlayerWhenFriendlyFireIsIgnored", Attacker::Player, false, false, true},
        ProvokeCase{"AnNpcWhenFriendlyFireIsIgnored", Attacker::Foe, false, false, true, true}),
    ByName());

TEST_F(Damage, AHitBelowTheMarkProvokesOnlyFromTheNextHit) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  // The 30 point hit goes from 70 to 40 and so crosses the 65 % mark. A check made after the
  // subtraction would provoke one hit too early.
  enemy.hitPoints = 70;
  Shoot(enemy, 30);
  EXPECT_FALSE(Brain(enemy).provoked) << "70 % before the hit";
  Shoot(enemy, 10);
  EXPECT_TRUE(Brain(enemy).provoked) << "40 % before this one";
}

// A backstab multiplies the player's melee hit from behind by 32.
struct BackstabCase {
  std::string name;
  bool fromBehind;
  int slot;  // 0 the knife, 1 the rifle
  bool isPlayer;
  bool sloMoBackstab;
  // Expected points after the hit: 100 - 10 * 32 = -220 for a backstab, 100 - 10 = 90 for an
  // ordinary hit.
  float hitPoints;
  bool bulletTime;
};

class Backstab : public Damage, public ::testing::WithParamInterface<BackstabCase> {};

TEST_P(Backstab, MultipliesAMeleeHitFromBehind) {
  const BackstabCase& c = GetParam();
  // The enemy faces +z: the player at the origin is behind it at z = 2.
  CharacterDamage& enemy = Place("Soldier", {0, 0, c.fromBehind ? 2.0f : -2.0f});
  enemy.sloMoBackstab = c.sloMoBackstab;
  // The weapon shown must be set before the hit, because the same call counts as melee with slot 0
  // and as a gun hit with slot 1.
  weapons.ShowOnly(c.slot);

  // The direction is +z in both placements, so only the enemy's position relative to the player
  // tells behind from front.
  enemy.ApplyDamage(10, {0, 0, 1}, {0, 0, 0}, c.isPlayer ? &player.transform() : nullptr,
                    c.isPlayer, false, nullptr, 0.0f);

  EXPECT_EQ(enemy.hitPoints, c.hitPoints);
  EXPECT_EQ(enemy.died, c.hitPoints <= 0.0f);
  EXPECT_EQ(mission.Enemieskilled, c.hitPoints <= 0.0f ? 1 : 0);
  EXPECT_EQ(controller.bulletTimeActive(), c.bulletTime);
}

// The last row keeps the knife in the player's hands but passes no attacker and isPlayer false, so
// the weapon alone must not trigger the multiplier.
INSTANTIATE_TEST_SUITE_P(
    Cases, Backstab,
    ::testing::Values(
        BackstabCase{"KillsWithAKnifeFromBehind", true, 0, true, true, -220, true},
        BackstabCase{"WithoutBulletTimeWhenSwitchedOff", true, 0, true, false, -220, false},
        BackstabCase{"NotFromTheFront", false, 0, true, true, 90, false},
        BackstabCase{"NotWithAGun", true, 1, true, true, 90, false},
        BackstabCase{"NotAnNpcsHitWhileThePlayerHoldsAKnife", true, 0, false, true, 90, false}),
    ByName());

TEST_F(Damage, ALuckyKillByThePlayerStartsBulletTime) {
  CharacterDamage& shotByNpc = Place("Soldier", {4, 0, 10});
  CharacterDamage& shotByPlayer = Place("Soldier", {0, 0, 10});
  // A chance of 1 keeps the result from depending on a random draw.
  shotByNpc.sloMoDeathChance = shotByPlayer.sloMoDeathChance = 1.0f;
  shotByPlayer.sloMoDeathTime = 0.5f;

  shotByNpc.ApplyDamage(500, {0, 0, 1}, {4, 0, 5}, nullptr, false, false, nullptr, 0.0f);
  EXPECT_FALSE(controller.bulletTimeActive()) << "only the player's kills";
  Shoot(shotByPlayer, 500);
  EXPECT_TRUE(controller.bulletTimeActive());
  RunGameSeconds(0.65);
  EXPECT_FALSE(controller.bulletTimeActive()) << "for the enemy's bullet-time length";
}

TEST_F(Damage, AnEnemyWithoutItsPartsSaysSoOnceAndStillDies) {
  GameObject& bare = host.world().CreateObject("Bare");
  bare.transform().SetPosition({0, 0, 5});
  CharacterDamage& enemy = bare.AddComponent<CharacterDamage>();
  enemy.rewardAmount = 5;
  const int cashBefore = Cash();
  // The missing bar is reported during this frame, before any hit. The two hits that follow would
  // raise the count if the message were logged per hit.
  host.Frame(kFrame);
  EXPECT_EQ(LogLinesWith("no health bar"), 1);

  Shoot(enemy, 40);
  Shoot(enemy, 70);
  host.Frame(kFrame);

  EXPECT_EQ(LogLinesWith("no health bar"), 1) << "said once, when it was looked for";
  EXPECT_TRUE(enemy.died);
  EXPECT_EQ(mission.Enemieskilled, 1);
  EXPECT_EQ(Cash(), cashBefore + 5);
  EXPECT_NE(host.world().FindByPath("Bare"), nullptr) << "no dead model: the enemy stays";
}

TEST_F(Damage, AKillWithoutAMissionStillPays) {
  CharacterDamage& enemy = Place("Soldier", {0, 0, 10});
  // The frame after Destroy lets the removal take effect before the shot. Nothing below may read
  // `mission`, since its object is gone.
  host.world().Destroy(mission.gameObject());
  host.Frame(kFrame);
  const int cashBefore = Cash();

  Shoot(enemy, 200);
  host.Frame(kFrame);

  EXPECT_TRUE(enemy.died);
  EXPECT_EQ(Cash(), cashBefore + 25);
  EXPECT_EQ(LogLinesWith("no mission controller: the kill is not counted"), 1);
  EXPECT_TRUE(enemy.ragdollActive) << "the body falls all the same";
}

}  // namespace
}  // namespace ds::testing
