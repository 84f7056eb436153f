#pragma once

#include <array>

namespace ds {

class PersistentStore;

// The save data counts guns by gun number (0 the starting gun, 8 the
// grenade); the player's weapon set counts slots (10 the grenade). This is
// the one table between the two, and what a mission hands the weapon set.
struct GunSlots {
  int ownedSlot;                // owned when "Gun<n>Unlocked" is 1; -1: none
  int magazineSlot;             // whose magazine follows "Gun<n>Level"; -1: none
  std::array<int, 4> magazine;  // magazine size at upgrade level 0 to 3
  int firstWeapon;              // the slot a mission starts with when it is "SelectedGun"
};

inline constexpr int kWeaponSlots = 11;
inline constexpr int kGrenadeSlot = 10;
inline constexpr int kDefaultSlot = 2;  // always owned; the start for unknown guns
// Guns 0 to 5 are bought and upgraded; 6 to 8 only choose a first weapon.
inline constexpr int kUpgradableGuns = 6;

inline constexpr std::array<GunSlots, 9> kGunSlots{{
    {4, 2, {4, 6, 8, 10}, 2},
    {3, 3, {4, 6, 8, 10}, 3},
    {5, 5, {5, 10, 15, 20}, 5},
    {7, 7, {10, 20, 30, 40}, 7},
    {6, 6, {10, 20, 30, 40}, 6},
    {9, 9, {20, 30, 40, 50}, 9},
    {-1, -1, {}, 8},
    {-1, -1, {}, 9},
    {-1, -1, {}, 10},
}};

// What the weapon set gets from the save data at mission start.
struct WeaponLoadout {
  std::array<bool, kWeaponSlots> owned{};
  std::array<int, kWeaponSlots> magazine{};  // 0: the slot's magazine is left as it is
  int firstWeapon = kDefaultSlot;
};

// Reads "Gun<n>Level", "Gun<n>Unlocked" and "SelectedGun".
WeaponLoadout ReadWeaponLoadout(const PersistentStore& store);

}  // namespace ds
