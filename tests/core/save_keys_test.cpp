/*
 * Pins down the names, types and defaults under which progress is saved. Since the names are what
 * a save file holds, changing one would make existing saves read as absent. The tables compare
 * each key with a literal name and read it from an empty store; the later tests write through keys
 * and read back by plain name, then compare a new save file with an erased one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save_keys.h"
#include "platform/engine/debug_log.h"
#include "platform/store/persistent_store.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

class SaveKeys : public ::testing::Test {
 protected:
  // The store is created with this log, so the log has to be declared first.
  DebugLog log;
  std::unique_ptr<PersistentStore> store = PersistentStore::InMemory(log);
};

// The stored names, spelled out here independently of save_keys.h.
TEST_F(SaveKeys, EveryIntKeyHasItsNameAndReadsZeroWhenAbsent) {
  // The names are stored exactly as spelled, with their mixed case and, in "Game Type", a space.
  const std::vector<std::pair<IntKey, std::string>> table = {
      {keys::Cash, "Cash"},
      {keys::Earning, "Earning"},
      {keys::SelectedLevel, "SelectedLevel"},
      {keys::Medal, "Medal"},
      {keys::TotalEnemyKilled, "TotalEnemyKilled"},
      {keys::SelectedGun, "SelectedGun"},
      {keys::TotalGrenade, "TotalGrenade"},
      {keys::CurrentGun, "CurrentGun"},
      {keys::Health, "Health"},
      {keys::ReduceDamage, "ReduceDamage"},
      {keys::TotalMedKits, "TotalMedKits"},
      {keys::Vehicle, "Vehicle"},
      {keys::SelectedCar, "SelectedCar"},
      {keys::MenuSound, "MenuSound"},
      {keys::GameSound, "GameSound"},
      {keys::accept, "accept"},
      {keys::AdsAccept, "AdsAccept"},
      {keys::removeads, "removeads"},
      {keys::rated, "rated"},
      {keys::Show, "Show"},
      {keys::Mode, "Mode"},
      {keys::GameType, "Game Type"},
      {keys::reward, "reward"},
      {keys::reward2x, "reward2x"},
      {keys::revive, "revive"},
  };
  for (const auto& [key, name] : table) {
    EXPECT_EQ(key.name, name);
    EXPECT_EQ(key.fallback, 0) << name;
    // Get returns 0 both for an absent key and for a stored 0, so Has is needed to show that
    // nothing is there.
    EXPECT_FALSE(Has(*store, key)) << name;
    EXPECT_EQ(Get(*store, key), 0) << name;
    EXPECT_FALSE(IsOn(*store, key)) << name;
  }
}

TEST_F(SaveKeys, StringAndFloatKeysHaveTheirNamesAndReadEmptyWhenAbsent) {
  const std::vector<std::pair<StringKey, std::string>> table = {
      {keys::DoubleGun, "DoubleGun"},
      {keys::QK, "QK"},
      {keys::ShotGun, "ShotGun"},
      {keys::Scar, "Scar"},
      {keys::SMG3, "SMG3"},
      {keys::Carbine, "Carbine"},
      {keys::HMG64, "HMG64"},
      {keys::Grenade, "Grenade"},
      {keys::status, "status"},
      {keys::country, "country"},
      {keys::countryCode, "countryCode"},
  };
  for (const auto& [key, name] : table) {
    EXPECT_EQ(key.name, name);
    EXPECT_EQ(Get(*store, key), "") << name;
    // An absent key reads as the empty string, which must not count as unlocked.
    EXPECT_FALSE(IsUnlocked(*store, key)) << name;
  }
  EXPECT_EQ(keys::Sensitivity.name, "Sensitivity");
  EXPECT_EQ(Get(*store, keys::Sensitivity), 0.0f);
}

TEST_F(SaveKeys, NumberedKeysJoinPrefixAndNumberWithoutSeparator) {
  // Gun keys carry the number in the middle, so GunLevel(6) gives "Gun6Level", while the others
  // here append it, except for the chapter key, which has it before the underscore. Guns and cars
  // are also tried with 0, which must appear as a digit.
  const std::vector<std::pair<IntKey, std::string>> table = {
      {keys::UnlockedLevel(1), "UnlockedLevel1"},
      {keys::UnlockedLevel(3), "UnlockedLevel3"},
      {keys::ChapterLevel10Played(2), "Chapter2_Level10Played"},
      {keys::GunUnlocked(0), "Gun0Unlocked"},
      {keys::GunUnlocked(5), "Gun5Unlocked"},
      {keys::GunLevel(0), "Gun0Level"},
      {keys::GunLevel(6), "Gun6Level"},
      {keys::Stability(1), "Stability1"},
      {keys::Damage(2), "Damage2"},
      {keys::Magazine(3), "Magazine3"},
      {keys::Range(4), "Range4"},
      {keys::Car(0), "Car0"},
      {keys::Car(12), "Car12"},  // no padding, no truncation
  };
  for (const auto& [key, name] : table) {
    EXPECT_EQ(key.name, name);
    EXPECT_EQ(key.fallback, 0) << name;
    EXPECT_EQ(Get(*store, key), 0) << name;
  }
}

TEST_F(SaveKeys, WritesLandUnderTheStoredNameWithTheirType) {
  Set(*store, keys::GunLevel(1), 3);
  Set(*store, keys::Sensitivity, 2.5f);
  Set(*store, keys::ShotGun, kUnlocked);
  Set(*store, keys::removeads, 1);
  // Reading by the literal name bypasses the key helpers, so a wrong name inside GunLevel could
  // not cancel itself out between Set and Get.
  EXPECT_EQ(store->GetInt("Gun1Level"), 3);
  EXPECT_EQ(Get(*store, keys::GunLevel(11)), 0) << "Gun11Level is another key";
  EXPECT_FLOAT_EQ(store->GetFloat("Sensitivity"), 2.5f);
  EXPECT_TRUE(IsUnlocked(*store, keys::ShotGun));
  EXPECT_TRUE(IsOn(*store, keys::removeads));
  // Any value other than 1 reads as off, even though 2 is not zero.
  Set(*store, keys::removeads, 2);
  EXPECT_FALSE(IsOn(*store, keys::removeads)) << "flags are tested with == 1";
  Set(*store, keys::Scar, "Unlocked");
  EXPECT_FALSE(IsUnlocked(*store, keys::Scar)) << "the owned string is case-sensitive";
}

// A new save file, as on a fresh install: chapter 1 has only level index 0
// playable, the starting gun is selected, and nothing is carried or banked.
// Erasing the store brings the same picture back.
TEST_F(SaveKeys, AFreshInstallAndAnErasedStoreStartFromNothing) {
  TempFolder folder;
  // Declared after the folder, so the store is destroyed before the folder that holds its file.
  auto file = PersistentStore::OpenFile(folder.path() / "save.db", log);
  // The same checks serve both moments, and the text passed in tells which of them failed.
  auto expectFresh = [&](const char* when) {
    EXPECT_EQ(Get(*file, keys::UnlockedLevel(1)), 0) << when;
    EXPECT_EQ(Get(*file, keys::SelectedGun), 0) << when;
    EXPECT_EQ(Get(*file, keys::TotalGrenade), 0) << when;
    EXPECT_EQ(Get(*file, keys::TotalMedKits), 0) << when;
    EXPECT_EQ(Get(*file, keys::Cash), 0) << when;
    EXPECT_FALSE(Has(*file, keys::UnlockedLevel(1))) << when;
  };
  expectFresh("fresh install");

  // Four of the five checked keys get values other than 0, so the second round passes only if
  // DeleteAll really removed them. The Has check also rules out an erase that merely writes zeros.
  Set(*file, keys::UnlockedLevel(1), 9);
  Set(*file, keys::SelectedGun, 4);
  Set(*file, keys::TotalGrenade, 5);
  Set(*file, keys::Cash, 1000000);
  file->DeleteAll();
  expectFresh("after erasing");
}

}  // namespace
}  // namespace ds::testing
