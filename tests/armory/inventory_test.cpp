/*
 * Plays the store screen in the fixture's armory scene and checks the saved keys together with
 * what is shown. A test writes its saved values first and then calls Open, which loads the consent
 * scene if no scene is active, loads the armory and runs a frame. Opening has effects of its own,
 * such as owning the grenade and creating health, so values written afterwards test something
 * different. Purchases, messages and scene changes are then driven by direct calls or taps, and
 * timed hiding by running the clock.
 */
#include "armory/gun_table.h"
#include "platform/app/application.h"
#include "platform/ui/slider.h"
#include "tests/armory/armory_fixture.h"

namespace ds::testing {
namespace {

using StoreScreen = ArmoryTest;

// Prices of the fixture scene, by item number.
constexpr int kPrices[] = {0, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 500};

// Pages one step at a time in either direction, so it works from whatever item the store opened
// at. The item must be from 0 to 8: paging stops at both ends, and a number outside would keep a
// loop running for ever.
void PageTo(Inventory& store, int item) {
  while (store.gunno() < item) store.NextGunSelection();
  while (store.gunno() > item) store.PreGunSelection();
}

// Scene names count from Lock1 for item 1, while the gun table's lock index for the same gun is 0.
std::string LockOf(int item) {
  return "Store/Locks/Lock" + std::to_string(item);
}

TEST_F(StoreScreen, OpeningOwnsTheGrenadeCreatesHealthAndHidesTheLocksOfGunsOwnedOnEitherScreen) {
  Write(keys::GunUnlocked(5), 1);                         // bought on the upgrade screen
  Set(host.store(), keys::Scar, std::string(kUnlocked));  // bought in the store
  Open();
  EXPECT_EQ(Get(host.store(), keys::Grenade), kUnlocked);
  EXPECT_EQ(Read(keys::Health), 40);
  EXPECT_EQ(TextOf("Store/Health"), "40");
  for (int item = 1; item <= 8; ++item) {
    // Item 5 is owned by its flag, item 4 by the Scar string, and item 8 because opening the store
    // grants the grenade.
    EXPECT_EQ(Shown(LockOf(item)), item != 4 && item != 5 && item != 8) << item;
  }
  EXPECT_TRUE(Shown("Store/FreeCash"));
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
  EXPECT_FALSE(Logged("Missing reference")) << "the fixture wires every field";
}

TEST_F(StoreScreen, SavedHealthIsKeptAndShownWhenTheScreenOpens) {
  // Differs from the 40 given to a new save, so a screen that overwrote the saved value would be
  // caught.
  Write(keys::Health, 80);
  Open();
  EXPECT_EQ(Read(keys::Health), 80);
  EXPECT_EQ(TextOf("Store/Health"), "80");
  EXPECT_FLOAT_EQ(Component<Slider>("Store/HealthBar").value, 80.0f);
}

TEST_F(StoreScreen, AdFreeModeOwnsEveryItemHereAndInMissionsAndHidesTheVideo) {
  Write(keys::removeads, 1);
  Open();
  for (int item = 1; item <= 8; ++item) {
    EXPECT_FALSE(Shown(LockOf(item))) << item;
    // Asks the saved data as well as the icon, because a lock hidden on this screen alone would
    // not give the gun in missions.
    EXPECT_TRUE(IsGunOwned(host.store(), item)) << item;
  }
  EXPECT_FALSE(Shown("Store/FreeCash"));
}

TEST_F(StoreScreen, PagingShowsEachItemWithItsPriceOrItsSelectControl) {
  Write(keys::GunUnlocked(2), 1);
  Open();
  Inventory& store = Store();
  for (int item = 1; item <= 8; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    // The store opens at item 0, so the first step reaches item 1 and each later one the next
    // item.
    store.NextGunSelection();
    ASSERT_EQ(store.gunno(), item);
    EXPECT_TRUE(Shown("Store/Models/Item" + std::to_string(item)));
    EXPECT_FALSE(Shown("Store/Models/Item" + std::to_string(item - 1)));
    const bool forSale = item != 2 && item != 8;  // gun 2 owned, the grenade always
    EXPECT_EQ(Shown("Store/Buy"), forSale);
    EXPECT_EQ(Shown("Store/PriceBadge"), forSale);
    EXPECT_EQ(Shown("Store/Select"), !forSale);
    if (forSale) {
      EXPECT_EQ(TextOf("Store/PriceBadge/Price"), std::to_string(kPrices[item]));
      EXPECT_EQ(store.Price, kPrices[item]);
    }
    EXPECT_TRUE(Logged("Gun Number " + std::to_string(item)));
  }
  // At the last item paging forward changes nothing, but still hides the
  // "equipped" banner 1.5 s later.
  Object("Store/Equipped").SetActive(true);
  store.NextGunSelection();
  EXPECT_EQ(store.gunno(), 8);
  // The banner was shown by hand above, so its hiding can only come from the refused step; 1.6
  // seconds is just past its delay.
  RunSeconds(1.6);
  EXPECT_FALSE(Shown("Store/Equipped"));

  PageTo(store, 0);
  store.PreGunSelection();
  EXPECT_EQ(store.gunno(), 0) << "nothing before the starting gun";
  EXPECT_TRUE(Shown("Store/Models/Item0"));
}

TEST_F(StoreScreen, BuyingChargesTheItemsPriceOnlyWhenTheCashCoversIt) {
  struct Case {
    int item, cash;
    bool bought;
    const char* message;
  } cases[] = {
      {3, 2000, true, "ShotGun Unlocked"},  // exactly the price: the balance becomes 0
      {3, 1999, false, "Not Enough Cash"},
      {7, 9000, true, "HMG64 Machine Gun Unlocked"},
      {1, 0, false, "Not Enough Cash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " with " + std::to_string(c.cash));
    // Clears guns and cash left by the row before; otherwise item 3, bought in the first row,
    // would still be owned in the second.
    host.store().DeleteAll();
    Write(keys::Cash, c.cash);
    Open();
    PageTo(Store(), c.item);
    Store().Buy();
    // For example, item 7 costs 4000, so 9000 becomes 5000, while 1999 against 2000 stays 1999.
    EXPECT_EQ(Cash(), c.bought ? c.cash - kPrices[c.item] : c.cash);
    EXPECT_EQ(IsGunOwned(host.store(), c.item), c.bought);
    EXPECT_EQ(Read(keys::GunUnlocked(c.item)), c.bought ? 1 : 0) << "owned in missions too";
    // A refused purchase leaves the key unset, which reads as 0.
    EXPECT_EQ(Read(keys::CurrentGun), c.bought ? c.item : 0);
    EXPECT_EQ(TextOf("Store/Popup/Message"), c.message);
    EXPECT_TRUE(Shown("Store/Popup"));
    EXPECT_EQ(Shown("Store/Popup/NoCoins"), !c.bought);
    EXPECT_EQ(Shown(LockOf(c.item)), !c.bought);
    EXPECT_EQ(Shown("Store/Buy"), !c.bought);
    EXPECT_FALSE(Shown("Store/Select")) << "a purchase does not show the select control";
    RunSeconds(2.1);
    EXPECT_FALSE(Shown("Store/Popup"));
  }
}

// Reopening the store keeps the item number; what is charged is that item's
// price, never a price left over from another item or another visit.
TEST_F(StoreScreen, AReopenedStoreChargesThePriceOfTheItemOnScreen) {
  Write(keys::Cash, 10000);
  Open();
  PageTo(Store(), 5);
  // Loads the scene again without paging, so the price must be worked out from the kept item
  // number. Store() is called anew below because it looks the component up in the scene now
  // loaded.
  Open();
  EXPECT_EQ(Store().gunno(), 5);
  EXPECT_TRUE(Shown("Store/Models/Item5"));
  EXPECT_FALSE(Shown("Store/Models/Item0"));
  EXPECT_EQ(TextOf("Store/PriceBadge/Price"), "3000");
  Store().Buy();
  // Item 5 costs 3000, so 10000 becomes 7000.
  EXPECT_EQ(Cash(), 7000);
  EXPECT_TRUE(IsGunOwned(host.store(), 5));
}

TEST_F(StoreScreen, AnOwnedItemIsNotSoldAgainAndTheStartingGunIsNeverSold) {
  Write(keys::Cash, 5000);
  Open();
  Store().Buy();  // the starting gun
  EXPECT_EQ(Cash(), 5000);
  PageTo(Store(), 1);
  Store().Buy();
  Store().Buy();
  // The first call takes 1000 for item 1 and the second takes nothing.
  EXPECT_EQ(Cash(), 4000);
  PageTo(Store(), 8);
  Store().Buy();  // the grenade is owned from the moment the store opens
  EXPECT_EQ(Cash(), 4000);
}

TEST_F(StoreScreen, SelectingMakesAGunCurrentAndShowsTheBannerForASecondAndAHalf) {
  Open();
  PageTo(Store(), 8);
  Store().SelectGunFun();
  // Checked before a gun is selected, while the key still reads 0; afterwards it would hold the
  // gun's number.
  EXPECT_EQ(Read(keys::CurrentGun), 0) << "the grenade is never the current gun";
  PageTo(Store(), 6);
  Store().SelectGunFun();
  EXPECT_EQ(Read(keys::CurrentGun), 6);
  EXPECT_TRUE(Shown("Store/Equipped"));
  EXPECT_FALSE(Shown("Store/Buy"));
  RunSeconds(1.6);
  EXPECT_FALSE(Shown("Store/Equipped"));
}

TEST_F(StoreScreen, HealthRisesByTwentyForFiveThousandUntilItIsFull) {
  Write(keys::Cash, 16000);
  Open();
  // Health starts at 40, so three purchases fill it. They cost 15000 of the 16000 in cash.
  for (int health : {60, 80, 100}) {
    Store().HealthAdd();
    ASSERT_TRUE(Shown("Store/HealthOffer"));
    Store().IncreaseHealth();
    EXPECT_EQ(Read(keys::Health), health);
    EXPECT_EQ(TextOf("Store/Health"), std::to_string(health));
    EXPECT_FLOAT_EQ(Component<Slider>("Store/HealthBar").value, static_cast<float>(health));
    EXPECT_FALSE(Shown("Store/HealthOffer"));
  }
  EXPECT_EQ(Cash(), 1000);
  Store().HealthAdd();
  EXPECT_FALSE(Shown("Store/HealthOffer")) << "full health is not offered";

  // Lowers health again so that cash is the one reason left to refuse: 1000 is held and 5000 is
  // needed.
  Write(keys::Health, 40);
  Store().HealthAdd();
  Store().IncreaseHealth();
  EXPECT_EQ(Read(keys::Health), 40);
  EXPECT_EQ(Cash(), 1000);
  // The offer closes on a refusal too, and the popup explains why.
  EXPECT_FALSE(Shown("Store/HealthOffer"));
  EXPECT_EQ(TextOf("Store/Popup/Message"), "Not Enough Cash");
  RunSeconds(2.1);
  EXPECT_FALSE(Shown("Store/Popup"));
}

TEST_F(StoreScreen, SetAndClearRewriteTheSaveOnlyInDeveloperMode) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer mode" : "a player's game");
    host.Service<Application>().SetDeveloperMode(developer);
    // Each pass starts from the same save, so the second does not depend on what the first left.
    host.store().DeleteAll();
    Write(keys::Cash, 50);
    Write(keys::UnlockedLevel(1), 4);
    Open();
    Store().Set();
    EXPECT_EQ(Cash(), developer ? 100000 : 50);
    Store().Clear();
    // Has tells a deleted key from one that merely reads as its default.
    EXPECT_EQ(Has(host.store(), keys::UnlockedLevel(1)), !developer);
    EXPECT_EQ(Has(host.store(), keys::Cash), !developer);
  }
}

TEST_F(StoreScreen, TheFreeCashVideoMarksItsPlacementAndTheLinksLeadOn) {
  // Set beforehand so that clearing it can be seen. The payout reads whichever placement key is
  // set, so a leftover one could pay the wrong reward.
  Write(keys::reward2x, 1);  // left from a mission
  Open();
  Tap("Store/FreeCash");
  EXPECT_EQ(Read(keys::reward), 1);
  EXPECT_EQ(Read(keys::reward2x), 0) << "asking for a video clears the other placements";
  Tap("Store/Brimvale2");
  // Comparing the whole list also shows that the video tap opened no link.
  EXPECT_EQ(host.Service<Application>().openedUrls(),
            std::vector<std::string>{Store().Brimvale2Link});

  Tap("Store/EquippedTab");
  EXPECT_TRUE(Shown("Store/EquippedPanel"));
  EXPECT_FALSE(Shown("Store/InventoryPanel"));
  Tap("Store/InventoryTab");
  EXPECT_FALSE(Shown("Store/EquippedPanel"));
  EXPECT_TRUE(Shown("Store/InventoryPanel"));

  // The loading panel appears at once, but the scene changes on the next frame, so a frame is run
  // before the active scene is checked.
  Tap("Store/Play");
  EXPECT_FALSE(Shown("Store/Models"));
  EXPECT_TRUE(Shown("Loading"));
  host.Frame(kFrame);
  EXPECT_EQ(host.scenes().activeSceneName(), "LevelSelection 1");
  // Returns to the armory, since Play has left it and the Back control belongs to that scene.
  Open();
  Tap("Store/Back");
  host.Frame(kFrame);
  EXPECT_EQ(host.scenes().activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace ds::testing
