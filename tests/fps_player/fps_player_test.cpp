/*
 * Checks the player's health and the displays tied to it: damage, armour, healing, death and the
 * revive after it, plus indicators that hide after a set time. Player settings go in through the
 * callback of AddPlayer, and stored values such as the vest or the game type are written before
 * the player is added, because they are read as it starts. A recording mission is installed in the
 * host's hooks, so a death shows as a count of failures. Several table tests build a fresh host
 * for each row, which keeps those counts and stored values apart.
 */
#include "platform/fps/fps_player.h"

#include <gtest/gtest.h>

#include "platform/fps/look_controller.h"
#include "platform/ui/text.h"
#include "tests/fps_player/player_rig.h"

namespace ds::testing {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() { mission.Install(host.Service<MissionHooks>()); }

  GameObject& Hud(const char* name, bool active) {
    GameObject& object = host.world().CreateObject(name);
    object.SetActive(active);
    return object;
  }

  Host host{QuietOptions()};
  MissionRecord mission;
  GameObject& playerObj = host.world().CreateObject("Player");
};

TEST_F(PlayerTest, DamageFailsTheMissionOnceItLeavesFewerThanTwoHitPoints) {
  struct Case {
    float damage;
    float hitPoints;
    int failures;
  };
  // Starting from 100, 98 damage leaves 2 and the player lives, while 98.5 would leave 1.5, which
  // counts as death and is set to 0. Zero and negative damage change nothing.
  for (const Case& c : {Case{30, 70, 0}, Case{98, 2, 0}, Case{98.5f, 0, 1}, Case{250, 0, 1},
                        Case{0, 100, 0}, Case{-20, 100, 0}}) {
    SCOPED_TRACE(c.damage);
    Host host{QuietOptions()};
    MissionRecord mission;
    mission.Install(host.Service<MissionHooks>());
    FPSPlayer& player = AddPlayer(host.world().CreateObject("Player"));
    player.ApplyDamage(c.damage);
    EXPECT_EQ(player.hitPoints, c.hitPoints);
    EXPECT_EQ(mission.levelFailed, c.failures);
  }
}

TEST_F(PlayerTest, DeathFailsAgainWhenTheFadeEndsInGameTimeAndIgnoresLaterHits) {
  GameObject& fade = Hud("Fade", false);
  GameObject& camera = host.world().CreateObject("Camera", &playerObj);
  auto& look = camera.AddComponent<LookController>();
  FPSPlayer& player = AddPlayer(playerObj, [&](FPSPlayer& p) {
    p.deathFade = &fade;
    p.deathFadeTime = 2.0f;
  });
  host.RunFrames(1);

  Hit hit;
  hit.damage = 150.0f;
  static_cast<HitReceiver&>(player).ReceiveHit(hit);
  EXPECT_TRUE(player.isDead());
  // Death reports a failure at once; the second report comes when the 2 s fade ends.
  EXPECT_EQ(mission.levelFailed, 1);
  EXPECT_TRUE(fade.activeSelf());
  EXPECT_FALSE(look.enabled()) << "the view freezes until a revive";

  player.ApplyDamage(10.0f);
  host.RunSeconds(1.9);
  host.clock().SetTimeScale(0.0f);
  host.RunSeconds(10.0);
  EXPECT_EQ(mission.levelFailed, 1) << "the fade waits in game time";

  host.clock().SetTimeScale(1.0f);
  // 1.9 s before the stop and 0.2 s after it make 2.1 s of game time, past the 2 s fade.
  host.RunSeconds(0.2);
  EXPECT_EQ(mission.levelFailed, 2);
  EXPECT_FALSE(fade.activeSelf());
  host.RunSeconds(5.0);
  EXPECT_EQ(mission.levelFailed, 2);
}

TEST_F(PlayerTest, ARevivedPlayerIsNotFailedByTheFadeAndCanDieAgain) {
  FPSPlayer& player = AddPlayer(playerObj, [](FPSPlayer& p) { p.deathFadeTime = 2.0f; });
  player.ApplyDamage(200.0f);
  host.RunSeconds(1.0);
  // Raising the hit points is the whole revive: the fade, due 1 s later, then finds a living
  // player and reports nothing.
  player.hitPoints = 140.0f;  // the mission controller's revive
  host.RunSeconds(2.0);
  EXPECT_EQ(mission.levelFailed, 1);

  // 140 - 139 leaves 1, under the limit of 2, so this is a second death.
  player.ApplyDamage(139.0f);
  EXPECT_EQ(mission.levelFailed, 2);
}

TEST_F(PlayerTest, InvulnerableAndTestModePlayersTakeNoDamage) {
  FPSPlayer& shielded = AddPlayer(playerObj, [](FPSPlayer& p) { p.invulnerable = true; });
  shielded.ApplyDamage(500.0f);
  EXPECT_EQ(shielded.hitPoints, 100.0f);

  mission.testMode = true;
  FPSPlayer& tester = AddPlayer(host.world().CreateObject("Tester"));
  EXPECT_FALSE(tester.invulnerable) << "test mode is asked for on the first frame";
  host.RunFrames(1);
  tester.ApplyDamage(500.0f);
  EXPECT_EQ(tester.hitPoints, 100.0f);
  EXPECT_EQ(mission.levelFailed, 0);
}

TEST_F(PlayerTest, TheVestRaisesHitPointsByTheArmourWhichDamageDrainsFirst) {
  struct Case {
    int reduceDamage;
    float hitPoints;
    float armour;
  };
  // Only a stored value of 1 means the vest is worn: 100 + 50 gives 150 hit points. With 0 or 2
  // the armour set in the callback is cleared.
  for (const Case& c : {Case{1, 150, 50}, Case{0, 100, 0}, Case{2, 100, 0}}) {
    SCOPED_TRACE(c.reduceDamage);
    Host host{QuietOptions()};
    host.store().SetInt("ReduceDamage", c.reduceDamage);
    FPSPlayer& player =
        AddPlayer(host.world().CreateObject("Player"), [](FPSPlayer& p) { p.armorAmount = 50.0f; });
    EXPECT_EQ(player.hitPoints, c.hitPoints);
    EXPECT_EQ(player.armorAmount, c.armour);
    EXPECT_EQ(player.preArmorHitPoints, 100.0f);
    EXPECT_EQ(player.armorLeft(), c.armour);
  }

  host.store().SetInt("ReduceDamage", 1);
  FPSPlayer& vested = AddPlayer(playerObj, [](FPSPlayer& p) { p.armorAmount = 50.0f; });
  // Armour left is what stands above the 100 points held before it: 150 - 30 = 120 leaves 20, and
  // the next 30 gives 90, which counts as 0 and not as -10.
  vested.ApplyDamage(30.0f);
  EXPECT_EQ(vested.armorLeft(), 20.0f);
  vested.ApplyDamage(30.0f);
  EXPECT_EQ(vested.armorLeft(), 0.0f);
  EXPECT_EQ(vested.hitPoints, 90.0f);
}

TEST_F(PlayerTest, OnlyTheWaveGameTypeShowsTheWaveAndWarmUpDisplays) {
  for (int gameType : {0, 1, 2, 3}) {
    SCOPED_TRACE(gameType);
    Host host{QuietOptions()};
    host.store().SetInt("Game Type", gameType);
    // Starts shown while the other starts hidden, so both have to be set: game type 2 must show
    // the second, the others must hide the first.
    GameObject& wave = host.world().CreateObject("Wave");
    GameObject& warmup = host.world().CreateObject("Warmup");
    warmup.SetActive(false);
    AddPlayer(host.world().CreateObject("Player"), [&](FPSPlayer& p) {
      p.waveDisplay = &wave;
      p.warmupDisplay = &warmup;
    });
    EXPECT_EQ(wave.activeSelf(), gameType == 2);
    EXPECT_EQ(warmup.activeSelf(), gameType == 2);
  }
}

TEST_F(PlayerTest, HealingStopsAtTheMaximumAndNegativeAmountsHurtUnlessHungerDrainsThem) {
  struct Case {
    float hitPoints;
    float heal;
    bool hungryThirsty;
    float expected;
    int failures;
  };
  const Case cases[] = {
      {90, 25, false, 100, 0},     // capped at the maximum
      {50, 25, false, 75, 0},      //
      {0.5f, 25, false, 0.5f, 0},  // below 1: nothing
      {50, -10, false, 40, 0},     // through the damage path
      {5, -4, false, 0, 1},        // ... which can kill
      {5, -4, true, 1, 0},         // hunger and thirst drain without killing
      {150, 10, false, 100, 0},    // armoured hit points above the maximum fall back to it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hitPoints << " + " << c.heal);
    Host host{QuietOptions()};
    MissionRecord mission;
    mission.Install(host.Service<MissionHooks>());
    FPSPlayer& player = AddPlayer(host.world().CreateObject("Player"),
                                  [&](FPSPlayer& p) { p.hitPoints = c.hitPoints; });
    // 5 - 4 leaves 1, which the damage path treats as death and sets to 0; the same loss from
    // hunger stays at 1.
    player.HealPlayer(c.heal, c.hungryThirsty);
    EXPECT_EQ(player.hitPoints, c.expected);
    EXPECT_EQ(mission.levelFailed, c.failures);
  }

  FPSPlayer& shielded = AddPlayer(playerObj, [](FPSPlayer& p) {
    p.hitPoints = 50.0f;
    p.invulnerable = true;
  });
  shielded.HealPlayer(-10.0f, false);
  EXPECT_EQ(shielded.hitPoints, 50.0f) << "the damage path honours invulnerability";
}

TEST_F(PlayerTest, TheHealthNumberRoundsHalvesToEvenAndWarnsInColour) {
  const Color normal{0.2f, 0.8f, 0.2f, 1.0f};
  struct Case {
    float hitPoints;
    const char* text;
    Color color;
  };
  // Halves go to the even neighbour: 24.5 to 24, 25.5 to 26, 40.5 to 40. The colour follows the
  // unrounded value, red up to 25 and yellow above that up to 40, so 40.5 shows 40 in the normal
  // colour.
  const Case cases[] = {
      {24.5f, "24", {1, 0, 0, 1}},
      {25.0f, "25", {1, 0, 0, 1}},
      {25.5f, "26", {1, 0.92f, 0.016f, 1}},
      {40.0f, "40", {1, 0.92f, 0.016f, 1}},
      {40.5f, "40", normal},
      {99.5f, "100", normal},
  };
  GameObject& hud = host.world().CreateObject("Health");
  auto& text = hud.AddComponent<Text>();
  FPSPlayer& player = AddPlayer(playerObj, [&](FPSPlayer& p) {
    p.healthText = &text;
    p.normalHealthColor = normal;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitPoints);
    // Healing from 10 redraws the number and lands on the wanted value exactly, since halves of
    // this size have no rounding error in a float. A start below 1 would not be healed at all.
    player.hitPoints = 10.0f;
    player.HealPlayer(c.hitPoints - 10.0f, false);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.color, c.color);
  }
}

TEST_F(PlayerTest, TheHeadshotIndicatorHidesAfterItsLifetime) {
  GameObject& indicator = Hud("HeadShot", false);
  FPSPlayer& player = AddPlayer(playerObj, [&](FPSPlayer& p) {
    p.HeadShotInd = &indicator;
    p.HeadShotInd_LifeTime = 1.5f;
  });
  player.ShowHeadShotInd();
  EXPECT_TRUE(indicator.activeSelf());
  host.RunSeconds(1.4);
  EXPECT_TRUE(indicator.activeSelf());
  host.RunSeconds(0.2);
  EXPECT_FALSE(indicator.activeSelf());
}

TEST_F(PlayerTest, TheMedicPanelResetsTheHeadshotCycleOnlyAfterTheAward) {
  for (int count : {2, 3, 4}) {
    SCOPED_TRACE(count);
    Host host{QuietOptions()};
    MissionRecord mission;
    mission.Install(host.Service<MissionHooks>());
    GameObject& panel = host.world().CreateObject("Panel");
    GameObject& hint = host.world().CreateObject("Hint", &panel);
    GameObject& award = host.world().CreateObject("Award", &panel);
    hint.SetActive(false);  // the award text is up
    FPSPlayer& player = AddPlayer(host.world().CreateObject("Player"), [&](FPSPlayer& p) {
      p.MedicInstPanel = &panel;
      p.MedicInst_LifeTime = 3.0f;
      p.MedicInstTxt = &hint;
      p.MedicKitAwardedTxt = &award;
    });
    mission.headShots = count;
    player.ShowMedicInstPanel();
    host.RunSeconds(2.9);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(mission.headShots, count);
    host.RunSeconds(0.2);
    EXPECT_FALSE(panel.activeSelf());
    // Three head shots complete a cycle: when the panel times out the count returns to 0 and the
    // hint replaces the award text. At 2 or 4 the panel hides but count and texts stay.
    EXPECT_EQ(mission.headShots, count == 3 ? 0 : count);
    EXPECT_EQ(hint.activeSelf(), count == 3);
    EXPECT_EQ(award.activeSelf(), count != 3);
  }
}

}  // namespace
}  // namespace ds::testing
