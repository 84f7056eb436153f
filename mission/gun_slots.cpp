/*
 * Turns the saved gun numbers into the slots, magazine sizes and first weapon for a mission. Base
 * magazines go in first and saved upgrades overwrite them; the reverse order would undo the
 * upgrades.
 */
#include "mission/gun_slots.h"

#include "core/save_keys.h"

namespace ds {

namespace {

// Magazines before any upgrade; guns without a magazine slot keep the scene's.
void SetBaseMagazines(WeaponLoadout& loadout) {
  // Stops before guns 6 to 8, whose magazine slot of -1 would index outside the array.
  for (int gun = 0; gun < kUpgradableGuns; ++gun) {
    const GunSlots& slots = kGunSlots[gun];
    loadout.magazine[slots.magazineSlot] = slots.magazine[0];
  }
}

void ApplyUpgrades(const PersistentStore& store, WeaponLoadout& loadout) {
  for (int gun = 0; gun < kUpgradableGuns; ++gun) {
    const int level = Get(store, keys::GunLevel(gun));
    if (level < 1 || level > 3) continue;  // level 0 and unknown levels keep the base
    const GunSlots& slots = kGunSlots[gun];
    // Gun 3 at level 2 gives slot 7 a magazine of 30.
    loadout.magazine[slots.magazineSlot] = slots.magazine[level];
  }
}

void MarkOwned(const PersistentStore& store, WeaponLoadout& loadout) {
  for (int gun = 0; gun < kUpgradableGuns; ++gun) {
    // Gun 0 unlocks slot 4 here, though its level sizes the magazine of slot 2.
    if (IsOn(store, keys::GunUnlocked(gun))) loadout.owned[kGunSlots[gun].ownedSlot] = true;
  }
}

int FirstWeapon(int selectedGun) {
  if (selectedGun < 0 || selectedGun >= static_cast<int>(kGunSlots.size())) return kDefaultSlot;
  return kGunSlots[selectedGun].firstWeapon;
}

}  // namespace

WeaponLoadout ReadWeaponLoadout(const PersistentStore& store) {
  WeaponLoadout loadout;
  loadout.owned[kDefaultSlot] = true;
  SetBaseMagazines(loadout);
  ApplyUpgrades(store, loadout);
  MarkOwned(store, loadout);
  loadout.firstWeapon = FirstWeapon(Get(store, keys::SelectedGun));
  // The unlock loop ends at gun 5, so with gun 8 selected only this line makes slot 10 owned.
  loadout.owned[loadout.firstWeapon] = true;
  return loadout;
}

}  // namespace ds
