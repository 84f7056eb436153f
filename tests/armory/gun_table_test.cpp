/*
 * Checks the gun table and the two functions that read and write ownership through it. A gun can
 * be owned through an integer flag, set by the upgrade screen, or through a string under the
 * store's own key. IsGunOwned accepts either one, and MarkGunOwned writes both where the gun has
 * both. The tests use in-memory stores and spell out some key names, so a renamed key that would
 * orphan saved games fails here.
 */
#include "armory/gun_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/save_keys.h"
#include "platform/engine/debug_log.h"
#include "platform/store/persistent_store.h"

namespace ds::testing {
namespace {

// Each gun for sale has its own store key and its own lock icon, 0 to 7;
// the guns that carry upgrades into missions have both of their slots.
TEST(GunTable, EveryGunForSaleHasItsOwnKeyAndLockAndTheUpgradableOnesTheirSlots) {
  std::set<std::string> names;
  std::set<int> locks;
  // Starts at 1 because gun 0 has no store key.
  for (int gun = 1; gun < kGunCount; ++gun) {
    const GunEntry& entry = kGunTable[gun];
    // Stops the test on a null key, since the next line dereferences it.
    ASSERT_NE(entry.storeKey, nullptr) << gun;
    names.insert(entry.storeKey->name);
    locks.insert(entry.lockIndex);
    EXPECT_FALSE(entry.unlockMessage.empty()) << gun;
    EXPECT_EQ(entry.lockIndex, gun - 1);
  }
  // A set drops duplicates, so a size of 8 proves that no two guns share a key.
  EXPECT_EQ(names.size(), 8u);
  EXPECT_EQ(locks.size(), 8u);
  EXPECT_EQ(kGunTable[0].storeKey, nullptr) << "the starting gun is not sold";
  for (int gun = 0; gun < kUpgradableGuns; ++gun) {
    EXPECT_GE(kGunTable[gun].ownedSlot, 0) << gun;
    EXPECT_GE(kGunTable[gun].magazineSlot, 0) << gun;
  }
  EXPECT_EQ(kGunTable[kGrenadeGun].firstWeapon, kGrenadeSlot);
  EXPECT_EQ(kGunTable[3].storeKey->name, "ShotGun");
  EXPECT_EQ(kGunTable[3].unlockMessage, "ShotGun Unlocked");
}

class Ownership : public ::testing::Test {
 protected:
  // Declared before the store that is created with it, so it is also destroyed after it.
  DebugLog log;
  std::unique_ptr<PersistentStore> store = PersistentStore::InMemory(log);
};

// Either screen's key makes a gun owned; each is tested exactly as saved
// games hold it ("== 1", the string "unlocked").
TEST_F(Ownership, EitherKeyOwnsAGunAsSavedDataHoldsIt) {
  struct Case {
    const char* name;
    int gun;
    const char* key;
    int intValue;
    const char* stringValue;  // nullptr: the key is an int
    bool owned;
  } cases[] = {
      {"bought on the upgrade screen", 2, "Gun2Unlocked", 1, nullptr, true},
      {"bought in the store", 2, "QK", 0, "unlocked", true},
      {"a flag other than 1", 2, "Gun2Unlocked", 2, nullptr, false},
      {"another string", 2, "QK", 0, "Unlocked", false},
      {"the starting gun once the upgrade screen opened", 0, "Gun0Unlocked", 1, nullptr, true},
      {"the grenade as the store marks it", 8, "Grenade", 0, "unlocked", true},
      {"another gun's key", 5, "Gun4Unlocked", 1, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each row keeps a key from one row from making the next gun look owned.
    auto fresh = PersistentStore::InMemory(log);
    if (c.stringValue == nullptr) {
      fresh->SetInt(c.key, c.intValue);
    } else {
      fresh->SetString(c.key, c.stringValue);
    }
    EXPECT_EQ(IsGunOwned(*fresh, c.gun), c.owned);
  }
}

TEST_F(Ownership, MarkingAGunOwnedWritesBothKeysAndOnlyThatGuns) {
  MarkGunOwned(*store, 4);
  EXPECT_EQ(Get(*store, keys::GunUnlocked(4)), 1);
  // Gun 4 is the one whose store key is Scar; its flag was checked just above.
  EXPECT_EQ(Get(*store, keys::Scar), kUnlocked);
  for (int gun = 0; gun < kGunCount; ++gun) EXPECT_EQ(IsGunOwned(*store, gun), gun == 4) << gun;

  MarkGunOwned(*store, 0);
  EXPECT_EQ(Get(*store, keys::GunUnlocked(0)), 1) << "the starting gun has its flag only";
}

TEST_F(Ownership, NumbersOutsideTheTableAreNeverOwnedAndNeverMarked) {
  // These are one below the table, the first number past its end, and one far beyond.
  for (int gun : {-1, 9, 1000}) {
    // The flag is really set, so the refusal must come from the range check and not from a missing
    // key.
    store->SetInt("Gun" + std::to_string(gun) + "Unlocked", 1);
    EXPECT_FALSE(IsGunOwned(*store, gun)) << gun;
    MarkGunOwned(*store, gun);
  }
  // Shows that marking a bad number did not spill over onto a real gun.
  for (int gun = 0; gun < kGunCount; ++gun) EXPECT_FALSE(IsGunOwned(*store, gun)) << gun;
}

}  // namespace
}  // namespace ds::testing
