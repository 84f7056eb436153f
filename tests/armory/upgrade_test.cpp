#include "armory/gun_table.h"
#include "platform/ui/slider.h"
#include "tests/armory/armory_fixture.h"

namespace ds::testing {
namespace {

using UpgradeScreen = ArmoryTest;

TEST_F(UpgradeScreen, OpeningShowsTheStartingGunOwnedAndForgetsTheLastShownGun) {
  Write(keys::SelectedGun, 4);
  Write(keys::GunUnlocked(3), 1);
  Open();
  EXPECT_EQ(Upgrades().GunIndex, 0);
  EXPECT_EQ(Read(keys::SelectedGun), 0);
  EXPECT_EQ(Read(keys::GunUnlocked(0)), 1);
  for (int gun = 0; gun <= 6; ++gun) {
    EXPECT_EQ(Shown("Upgrades/GunButtons/Gun" + std::to_string(gun) + "/Lock"),
              gun != 0 && gun != 3)
        << gun;
  }
  EXPECT_TRUE(Shown("Upgrades/Select"));
  EXPECT_FALSE(Shown("Upgrades/Buy"));
  EXPECT_EQ(TextOf("Upgrades/Name"), "Pistol");
  EXPECT_EQ(TextOf("Upgrades/Level"), "0");
  EXPECT_EQ(TextOf("Upgrades/UpgradeCost/Price"), "300");
  EXPECT_FALSE(Logged("Missing reference")) << "the fixture wires every field";
  EXPECT_FALSE(Logged("Upgrade:"));
}

// Three steps, each at exactly its cost: 300, 600, 1000 cash for stat values
// 40, 60, 80; at level 3 the upgrade control and its price go.
TEST_F(UpgradeScreen, EachUpgradeStepCostsItsPriceAndStoresItsStatValue) {
  struct Step {
    int cost, stat;
    const char *level, *nextCost;
  } steps[] = {{300, 40, "1", "600"}, {600, 60, "2", "1000"}, {1000, 80, "3", "1000"}};
  Write(keys::GunUnlocked(2), 1);
  Open();
  Upgrades().ShowGun(2);
  int level = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("to level " + std::to_string(level + 1));
    Write(keys::Cash, s.cost);
    Upgrades().UpgrageGun();
    host.Frame(kFrame);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Read(keys::GunLevel(2)), level + 1);
    for (const IntKey& stat :
         {keys::Stability(2), keys::Damage(2), keys::Magazine(2), keys::Range(2)}) {
      EXPECT_EQ(Read(stat), s.stat) << stat.name;
    }
    EXPECT_EQ(Upgrades().tempLevel, level);
    EXPECT_TRUE(Shown("Upgrades/Upgraded"));
    EXPECT_EQ(TextOf("Upgrades/Level"), s.level);
    EXPECT_EQ(TextOf("Upgrades/UpgradeCost/Price"), s.nextCost);
    ++level;
  }
  EXPECT_FALSE(Shown("Upgrades/Upgrade"));
  EXPECT_FALSE(Shown("Upgrades/UpgradeCost"));
  RunSeconds(1.6);
  EXPECT_FALSE(Shown("Upgrades/Upgraded"));
}

TEST_F(UpgradeScreen, AnUpgradeWithoutTheCashOrPastLevelThreeChangesNothing) {
  struct Case {
    const char* name;
    int level, cash;
  } cases[] = {
      {"one short of 300", 0, 299}, {"one short of 1000", 2, 999}, {"at the top", 3, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.store().DeleteAll();
    Write(keys::GunUnlocked(1), 1);
    Write(keys::GunLevel(1), c.level);
    Write(keys::Cash, c.cash);
    Open();
    Upgrades().ShowGun(1);
    Upgrades().UpgrageGun();
    EXPECT_EQ(Read(keys::GunLevel(1)), c.level);
    EXPECT_EQ(Cash(), c.cash);
    EXPECT_FALSE(Has(host.store(), keys::Stability(1)));
    EXPECT_TRUE(Shown("Upgrades/Warning"));
    RunSeconds(1.6);
    EXPECT_FALSE(Shown("Upgrades/Warning"));
  }
}

// Guns 1 to 5 are sold here; the starting gun and gun 6 never are.
TEST_F(UpgradeScreen, OnlyGunsOneToFiveAreSoldAndAGunBoughtHereIsOwnedEverywhere) {
  const int prices[] = {0, 1000, 1500, 2000, 2500, 3000, 3500};
  for (int gun = 0; gun <= 6; ++gun) {
    SCOPED_TRACE("gun " + std::to_string(gun));
    host.store().DeleteAll();
    Write(keys::Cash, 10000);
    Open();
    Upgrades().ShowGun(gun);
    Upgrades().BuyGun();
    const bool sold = gun >= 1 && gun <= 5;
    EXPECT_EQ(Cash(), sold ? 10000 - prices[gun] : 10000);
    if (gun == 0) continue;
    EXPECT_EQ(IsGunOwned(host.store(), gun), sold);
    EXPECT_EQ(Get(host.store(), *kGunTable[gun].storeKey), sold ? kUnlocked : "");
    EXPECT_EQ(Shown("Upgrades/Unlocked"), sold);
    EXPECT_EQ(Shown("Upgrades/GunButtons/Gun" + std::to_string(gun) + "/Lock"), !sold);
    host.Frame(kFrame);
    EXPECT_EQ(Shown("Upgrades/Upgrade"), sold) << "only an owned gun offers upgrades";
  }
}

TEST_F(UpgradeScreen, ACashShortPurchaseWarnsAndAnOwnedGunIsNotSoldAgain) {
  Write(keys::Cash, 2999);
  Open();
  Upgrades().ShowGun(5);
  Upgrades().BuyGun();
  EXPECT_EQ(Cash(), 2999);
  EXPECT_FALSE(IsGunOwned(host.store(), 5));
  EXPECT_TRUE(Shown("Upgrades/Warning"));

  Set(host.store(), keys::QK, std::string(kUnlocked));  // bought in the store
  Upgrades().ShowGun(2);
  Upgrades().BuyGun();
  EXPECT_EQ(Cash(), 2999);
}

TEST_F(UpgradeScreen, ShowingAGunMakesItTheMissionsGunAndShowsItsModelAndPrice) {
  Open();
  Upgrades().ShowGun(4);
  EXPECT_EQ(Read(keys::SelectedGun), 4);
  EXPECT_TRUE(Shown("Upgrades/Models/Gun4"));
  EXPECT_FALSE(Shown("Upgrades/Models/Gun0"));
  EXPECT_EQ(TextOf("Upgrades/PriceTag/Price"), "2500");
  host.Frame(kFrame);
  EXPECT_EQ(TextOf("Upgrades/Name"), "Scar");
  EXPECT_TRUE(Shown("Upgrades/Lock"));
  EXPECT_TRUE(Shown("Upgrades/Buy"));
  EXPECT_FALSE(Shown("Upgrades/Select"));
  EXPECT_FALSE(Shown("Upgrades/Upgrade"));

  // A button wired to a gun the scene does not have shows nothing.
  Upgrades().ShowGun(7);
  Upgrades().ShowGun(-1);
  EXPECT_EQ(Upgrades().GunIndex, 4);
  EXPECT_EQ(Read(keys::SelectedGun), 4);
  EXPECT_TRUE(Logged("no gun 7 to show (Guns holds 7)"));
  EXPECT_FALSE(Logged("Missing reference"));
}

// The bars ease toward the shown gun's stats, three times the frame time a
// frame, and back to 0 for a gun never upgraded.
TEST_F(UpgradeScreen, TheStatBarsEaseTowardTheShownGunsStats) {
  Write(keys::GunUnlocked(1), 1);
  Write(keys::Damage(1), 60);
  Open();
  Upgrades().ShowGun(1);
  host.Frame(kFrame);
  EXPECT_NEAR(Component<Slider>("Upgrades/Stats/Damage").value, 60.0f * 3.0f * kFrame, 1e-3);
  EXPECT_FLOAT_EQ(Component<Slider>("Upgrades/Stats/Range").value, 0.0f);
  RunSeconds(5.0);
  EXPECT_NEAR(Component<Slider>("Upgrades/Stats/Damage").value, 60.0f, 0.01f);
  Upgrades().ShowGun(0);
  RunSeconds(5.0);
  EXPECT_NEAR(Component<Slider>("Upgrades/Stats/Damage").value, 0.0f, 0.01f);
}

TEST_F(UpgradeScreen, SelectOffersAnUpgradeBelowLevelThreeAndOtherwiseGoesOn) {
  Write(keys::GunUnlocked(1), 1);
  Open();
  Upgrades().ShowGun(1);
  Upgrades().SelectButton();
  EXPECT_TRUE(Shown("Upgrades/UpgradeOffer"));
  host.Frame(kFrame);
  EXPECT_EQ(host.scenes().activeSceneName(), "Inventory");

  Write(keys::GunLevel(1), 3);
  Upgrades().SelectButton();
  host.Frame(kFrame);
  EXPECT_EQ(host.scenes().activeSceneName(), "LevelSelection 1");
  EXPECT_EQ(Read(keys::SelectedGun), 1);
}

}  // namespace
}  // namespace ds::testing
