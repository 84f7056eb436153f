#pragma once

#include <array>
#include <string_view>

#include "core/save_key.h"
#include "core/save_keys.h"

namespace ds {

class PersistentStore;

// The one table of the game's guns, by gun number (0 the starting gun, 8 the
// grenade): what the store sells under each number, and what a mission hands
// the player's weapon set for it (the weapon set counts slots, 10 the grenade).
// The store, the upgrade screen and the mission all read it from here.
struct GunEntry {
  const StringKey* storeKey;       // the store's owned-item key; nullptr: none (gun 0)
  std::string_view unlockMessage;  // the store's message once the item is bought
  int lockIndex;                   // the store's lock icon over the item; -1: none
  int ownedSlot;                   // owned in a mission when the gun is owned; -1: none
  int magazineSlot;                // whose magazine follows the upgrade level; -1: none
  std::array<int, 4> magazine;     // magazine size at upgrade level 0 to 3
  int firstWeapon;                 // the slot a mission starts with when it is "SelectedGun"
};

inline constexpr int kGunCount = 9;
inline constexpr int kStartingGun = 0;
inline constexpr int kGrenadeGun = 8;
inline constexpr int kWeaponSlots = 11;
inline constexpr int kGrenadeSlot = 10;
inline constexpr int kDefaultSlot = 2;  // always owned; the starting gun's first weapon
// Guns 0 to 5 carry their upgrades into missions; 6 to 8 only choose a first weapon.
inline constexpr int kUpgradableGuns = 6;

inline constexpr std::array<GunEntry, kGunCount> kGunTable{{
    {nullptr, "", -1, 4, 2, {4, 6, 8, 10}, 2},
    {&keys::DoubleGun, "DoubleGun Unlocked", 0, 3, 3, {4, 6, 8, 10}, 3},
    {&keys::QK, "QK Unlocked", 1, 5, 5, {5, 10, 15, 20}, 5},
    {&keys::ShotGun, "ShotGun Unlocked", 2, 7, 7, {10, 20, 30, 40}, 7},
    {&keys::Scar, "Scar Machine Gun Unlocked", 3, 6, 6, {10, 20, 30, 40}, 6},
    {&keys::SMG3, "SMG3 Gun Unlocked", 4, 9, 9, {20, 30, 40, 50}, 9},
    {&keys::Carbine, "Carbine Machine Gun Unlocked", 5, -1, -1, {}, 8},
    {&keys::HMG64, "HMG64 Machine Gun Unlocked", 6, -1, -1, {}, 9},
    {&keys::Grenade, "Item Unlocked", 7, -1, -1, {}, 10},
}};

inline bool IsGunNumber(int gun) {
  return gun >= 0 && gun < kGunCount;
}

// The per-gun keys of one gun number, named once for the run so that screens
// reading them every frame build no strings.
struct GunKeys {
  IntKey unlocked;  // "Gun3Unlocked"
  IntKey level;     // "Gun3Level"
  IntKey stability, damage, magazine, range;
};
const GunKeys& KeysOfGun(int gun);  // gun must be a gun number

// One ownership for every screen and the mission. A gun is owned when either
// of its keys says so: "Gun<n>Unlocked" at 1 (the upgrade screen's) or its
// store key at "unlocked" (the store's), so saves from both screens still read.
// Numbers outside the table are never owned.
bool IsGunOwned(const PersistentStore& store, int gun);
// Marks the gun owned under both keys; writes only what is not already so.
void MarkGunOwned(PersistentStore& store, int gun);

}  // namespace ds
