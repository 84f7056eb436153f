#pragma once

#include <array>

#include "armory/gun_table.h"

namespace ds {

class PersistentStore;

// What the weapon set gets from the save data at mission start, by slot.
struct WeaponLoadout {
  std::array<bool, kWeaponSlots> owned{};
  std::array<int, kWeaponSlots> magazine{};  // 0: the slot's magazine is left as it is
  int firstWeapon = kDefaultSlot;
};

// Reads the guns' levels and ownership and "SelectedGun" through the gun
// table. Only owned guns are handed over: a "SelectedGun" that the player does
// not own (the upgrade screen writes whichever gun it shows) starts the
// mission with the starting gun.
WeaponLoadout ReadWeaponLoadout(const PersistentStore& store);

}  // namespace ds
