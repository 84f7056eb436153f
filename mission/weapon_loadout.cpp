/*
 * Builds the mission's loadout from the save data in layers, where a later step may overwrite an
 * earlier one. Base magazines come first, then upgrade levels, then ownership, and last the weapon
 * to start with.
 */
#include "mission/weapon_loadout.h"

#include "core/save_keys.h"

namespace ds {

namespace {

// Magazines before any upgrade; guns without a magazine slot keep the scene's.
void SetBaseMagazines(WeaponLoadout& loadout) {
  for (int gun = 0; gun < kUpgradableGuns; ++gun) {
    const GunEntry& entry = kGunTable[gun];
    loadout.magazine[entry.magazineSlot] = entry.magazine[0];
  }
}

void ApplyUpgrades(const PersistentStore& store, WeaponLoadout& loadout) {
  for (int gun = 0; gun < kUpgradableGuns; ++gun) {
    const int level = Get(store, KeysOfGun(gun).level);
    if (level < 1 || level > 3) continue;  // level 0 and unknown levels keep the base
    const GunEntry& entry = kGunTable[gun];
    // The level is the index into the gun's magazine sizes, so level 2 replaces magazine[0] with
    // magazine[2].
    loadout.magazine[entry.magazineSlot] = entry.magazine[level];
  }
}

void MarkOwned(const PersistentStore& store, WeaponLoadout& loadout) {
  for (int gun = 0; gun < kUpgradableGuns; ++gun) {
    if (IsGunOwned(store, gun)) loadout.owned[kGunTable[gun].ownedSlot] = true;
  }
}

int FirstWeapon(const PersistentStore& store, int selectedGun) {
  if (!IsGunOwned(store, selectedGun)) return kDefaultSlot;
  return kGunTable[selectedGun].firstWeapon;
}

}  // namespace

WeaponLoadout ReadWeaponLoadout(const PersistentStore& store) {
  WeaponLoadout loadout;
  loadout.owned[kDefaultSlot] = true;
  SetBaseMagazines(loadout);
  // Must follow the base sizes, which would otherwise overwrite the upgraded ones.
  ApplyUpgrades(store, loadout);
  MarkOwned(store, loadout);
  loadout.firstWeapon = FirstWeapon(store, Get(store, keys::SelectedGun));
  // Keeps the rule that the starting weapon is owned; for the default slot this repeats what is
  // already set.
  loadout.owned[loadout.firstWeapon] = true;
  return loadout;
}

}  // namespace ds
