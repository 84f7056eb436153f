#include "platform/fps/health_readout.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/slider.h"
#include "tests/fps_player/player_rig.h"

namespace ds::testing {
namespace {

// A player with 100 hit points and a 50-point vest (when "ReduceDamage" is
// 1), and the HUD's two bars: health out of 100 and armour out of 50, both
// full as the scene starts them.
struct Hud {
  explicit Hud(int reduceDamage) {
    host.store().SetInt("ReduceDamage", reduceDamage);
    mission.Install(host.Service<MissionHooks>());
    World& world = host.world();
    player = &AddPlayer(world.CreateObject("Player"), [](FPSPlayer& p) { p.armorAmount = 50.0f; });
    health = Bar(world.CreateObject("HealthBar"), 100.0f);
    armour = Bar(world.CreateObject("ArmourBar"), 50.0f);
    GameObject& hud = world.CreateObject("Hud");
    hud.SetActive(false);
    HealthReadout& readout = hud.AddComponent<HealthReadout>();
    readout.healthBar = health;
    readout.armorBar = armour;
    hud.SetActive(true);
    host.RunFrames(1);
  }

  static Slider* Bar(GameObject& object, float max) {
    Slider& bar = object.AddComponent<Slider>();
    bar.maxValue = max;
    bar.value = max;
    return &bar;
  }

  void Hit(float damage) {
    player->ApplyDamage(damage);
    host.RunFrames(1);
  }

  Host host{QuietOptions()};
  MissionRecord mission;
  FPSPlayer* player = nullptr;
  Slider* health = nullptr;
  Slider* armour = nullptr;
};

TEST(HealthReadoutTest, WithoutTheVestTheArmourBarIsEmptyAndTheHealthBarFollowsTheHitPoints) {
  for (int reduceDamage : {0, 2}) {
    SCOPED_TRACE(reduceDamage);
    Hud hud(reduceDamage);
    EXPECT_EQ(hud.player->hitPoints, 100.0f);
    EXPECT_EQ(hud.armour->value, 0.0f);
    EXPECT_EQ(hud.health->value, 100.0f);

    // The mission's start fills the armour bar from the hit points; the
    // read-out empties it again.
    hud.armour->SetValue(50.0f);
    hud.Hit(30.0f);
    EXPECT_EQ(hud.health->value, 70.0f);
    EXPECT_EQ(hud.armour->value, 0.0f);
  }
}

TEST(HealthReadoutTest, DamageDrainsTheArmourBarFirstUntilItReadsTenOrLess) {
  struct Step {
    float damage;
    float health;
    float armour;
  };
  // 150 hit points, 100 before the vest.
  const std::vector<Step> steps = {
      {0, 100, 50},                                // the first frame draws the armour
      {20, 100, 30}, {15, 100, 15}, {10, 100, 5},  // the bar goes down to 5 and stays there
      {10, 95, 5},   {40, 55, 5},
  };
  Hud hud(1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.health);
    if (s.damage > 0.0f) hud.Hit(s.damage);
    EXPECT_EQ(hud.health->value, s.health);
    EXPECT_EQ(hud.armour->value, s.armour);
  }
}

TEST(HealthReadoutTest, AHitThroughTheLastOfTheArmourMovesTheHealthBarAtOnce) {
  Hud hud(1);
  hud.Hit(30.0f);  // 20 armour left
  hud.Hit(60.0f);  // 60 hit points: 20 armour and 40 health gone
  EXPECT_EQ(hud.player->hitPoints, 60.0f);
  EXPECT_EQ(hud.armour->value, 0.0f);
  EXPECT_EQ(hud.health->value, 60.0f);
  hud.Hit(10.0f);
  EXPECT_EQ(hud.health->value, 50.0f);
}

TEST(HealthReadoutTest, FindsThePlayerOnItsOwnAndDrawsOnlyWhenTheHitPointsChange) {
  Hud hud(0);
  hud.health->value = 12.0f;  // drawn over by nothing while the hit points hold
  hud.host.RunFrames(5);
  EXPECT_EQ(hud.health->value, 12.0f);
  hud.Hit(1.0f);
  EXPECT_EQ(hud.health->value, 99.0f);
}

}  // namespace
}  // namespace ds::testing
