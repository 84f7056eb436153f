#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "armory/gun_table.h"
#include "core/save_keys.h"
#include "mission/level_progress.h"
#include "mission/mission_clock.h"
#include "mission/weapon_loadout.h"
#include "platform/engine/debug_log.h"
#include "platform/store/persistent_store.h"

namespace ds::testing {
namespace {

TEST(ClockText, ShowsMinutesAndRoundedSecondsAndNeverAMinusSign) {
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {
      {125.4f, "02 : 05"},
      {60.0f, "01 : 00"},
      {59.5f, "01 : 00"},  // halves round to even: 60 seconds become the next minute
      {58.5f, "00 : 58"},
      {0.4f, "00 : 00"},
      {0.0f, "00 : 00"},
      {-0.016f, "00 : 00"},  // the frame the clock runs out
      {-500.0f, "00 : 00"},
      {6000.0f, "100 : 00"},
      {std::numeric_limits<float>::quiet_NaN(), "00 : 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.seconds), c.shown) << c.seconds;
}

TEST(LevelProgress, OnlyTheHighestUnlockedLevelUnlocksTheNextAndTheLastCompletesTheChapter) {
  struct Case {
    int level, unlocked;
    LevelProgress expected;
  } cases[] = {
      {0, 0, {1, false}}, {3, 5, {5, false}},    // an earlier level again: nothing new
      {8, 8, {9, false}}, {9, 9, {9, true}},     // the last level: the key stays at 9
      {4, 9, {9, false}}, {12, 12, {12, true}},  // values past 9 are used as they are
  };
  for (const Case& c : cases) {
    const LevelProgress got = CompleteLevel(c.level, c.unlocked);
    EXPECT_EQ(got.unlocked, c.expected.unlocked) << c.level << " of " << c.unlocked;
    EXPECT_EQ(got.chapterComplete, c.expected.chapterComplete) << c.level << " of " << c.unlocked;
  }
}

TEST(LevelProgress, TheRatingDialogFollowsLevelsZeroTwoFiveAndEightUntilRated) {
  for (int level = 0; level <= 9; ++level) {
    const bool offered = level == 0 || level == 2 || level == 5 || level == 8;
    EXPECT_EQ(OffersRating(level, false), offered) << level;
    EXPECT_FALSE(OffersRating(level, true)) << level;
  }
}

class Loadout : public ::testing::Test {
 protected:
  void Owns(std::initializer_list<int> slots) {
    const WeaponLoadout loadout = ReadWeaponLoadout(*store);
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
      const bool expected = std::find(slots.begin(), slots.end(), slot) != slots.end();
      EXPECT_EQ(loadout.owned[slot], expected) << "slot " << slot;
    }
  }
  DebugLog log;
  std::unique_ptr<PersistentStore> store = PersistentStore::InMemory(log);
};

TEST_F(Loadout, AnEmptyStoreGivesTheBasePistolOnly) {
  Owns({2});
  const WeaponLoadout loadout = ReadWeaponLoadout(*store);
  EXPECT_EQ(loadout.firstWeapon, 2);
  const int base[kWeaponSlots] = {0, 0, 4, 4, 0, 5, 10, 10, 0, 20, 0};
  for (int slot = 0; slot < kWeaponSlots; ++slot) EXPECT_EQ(loadout.magazine[slot], base[slot]);
}

TEST_F(Loadout, OwnedGunsMapToTheirSlotsAndGunZeroOwnsSlotFour) {
  for (int gun = 0; gun <= 5; ++gun) Set(*store, keys::GunUnlocked(gun), 1);
  Set(*store, keys::GunUnlocked(6), 1);  // guns past 5 are never owned this way
  Owns({2, 3, 4, 5, 6, 7, 9});
}

TEST_F(Loadout, UpgradeLevelsSetTheMagazineOfEachGunsSlot) {
  struct Case {
    int gun, level, slot, magazine;
  } cases[] = {
      {0, 1, 2, 6},  {0, 3, 2, 10}, {1, 2, 3, 8},  {2, 3, 5, 20}, {3, 1, 7, 20},
      {4, 2, 6, 30}, {5, 3, 9, 50}, {5, 0, 9, 20}, {3, 4, 7, 10},  // unknown levels keep the base
  };
  for (const Case& c : cases) {
    auto fresh = PersistentStore::InMemory(log);
    Set(*fresh, keys::GunLevel(c.gun), c.level);
    EXPECT_EQ(ReadWeaponLoadout(*fresh).magazine[c.slot], c.magazine)
        << "gun " << c.gun << " level " << c.level;
  }
}

// The upgrade screen writes whichever gun it shows: a mission starts with it
// only when the player owns it, and with the starting gun otherwise.
TEST_F(Loadout, TheSelectedGunIsTheFirstWeaponOnlyWhenOwned) {
  const int first[] = {2, 3, 5, 7, 6, 9, 8, 9, 10};
  for (int gun = 0; gun <= 8; ++gun) {
    auto fresh = PersistentStore::InMemory(log);
    Set(*fresh, keys::SelectedGun, gun);
    EXPECT_EQ(ReadWeaponLoadout(*fresh).firstWeapon, 2) << "gun " << gun << " not owned";
    MarkGunOwned(*fresh, gun);
    const WeaponLoadout loadout = ReadWeaponLoadout(*fresh);
    EXPECT_EQ(loadout.firstWeapon, first[gun]) << gun;
    EXPECT_TRUE(loadout.owned[first[gun]]) << gun;
  }
  for (int unknown : {-1, 9, 1000}) {
    Set(*store, keys::SelectedGun, unknown);
    EXPECT_EQ(ReadWeaponLoadout(*store).firstWeapon, 2) << unknown;
  }
}

// Saves from before one ownership: a gun bought in the store carries only its
// store key, one bought on the upgrade screen only "Gun<n>Unlocked".
TEST_F(Loadout, AGunBoughtOnEitherScreenIsOwnedInTheMission) {
  Set(*store, keys::ShotGun, std::string(kUnlocked));  // gun 3, bought in the store
  Set(*store, keys::GunUnlocked(5), 1);                // gun 5, bought on the upgrade screen
  Set(*store, keys::QK, "locked");                     // gun 2: anything else is for sale
  Owns({2, 7, 9});
  Set(*store, keys::SelectedGun, 3);
  EXPECT_EQ(ReadWeaponLoadout(*store).firstWeapon, 7);
}

}  // namespace
}  // namespace ds::testing
