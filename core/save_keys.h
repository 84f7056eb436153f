#pragma once

#include "core/save_key.h"
#include "platform/fps/framework_keys.h"

// Every key the game keeps in the save store, with its type and default. The
// identifiers follow the stored names; keys made of a prefix and a number come
// from one function each, which joins them with no separator ("Gun0Level").
// Absent keys read 0, 0.0 or "" throughout. The keys the shooter framework
// uses itself take their names from platform/fps/framework_keys.h.
namespace ds::keys {

// Money
inline const IntKey Cash{"Cash"};
inline const IntKey Earning{"Earning"};  // the showroom's second balance

// Chapter and level progress
IntKey UnlockedLevel(int chapter);         // highest playable level index, 0 to 9
IntKey ChapterLevel10Played(int chapter);  // "Chapter2_Level10Played"
inline const IntKey SelectedLevel{std::string(framework_keys::kSelectedLevel)};

// Per-mission values
inline const IntKey Medal{"Medal"};
inline const IntKey TotalEnemyKilled{"TotalEnemyKilled"};

// Weapons carried into missions
inline const IntKey SelectedGun{"SelectedGun"};
IntKey GunUnlocked(int gun);  // "Gun3Unlocked"
IntKey GunLevel(int gun);     // "Gun3Level", upgrade level 0 to 3
// Upgrade-screen stat bars, display only.
IntKey Stability(int gun);
IntKey Damage(int gun);
IntKey Magazine(int gun);
IntKey Range(int gun);
inline const IntKey TotalGrenade{std::string(framework_keys::kTotalGrenade)};

// Items and armory screens; the item keys hold kUnlocked once owned.
inline const StringKey DoubleGun{"DoubleGun"};
inline const StringKey QK{"QK"};
inline const StringKey ShotGun{"ShotGun"};
inline const StringKey Scar{"Scar"};
inline const StringKey SMG3{"SMG3"};
inline const StringKey Carbine{"Carbine"};
inline const StringKey HMG64{"HMG64"};
inline const StringKey Grenade{"Grenade"};
inline const IntKey CurrentGun{"CurrentGun"};
inline const IntKey Health{"Health"};
inline const IntKey ReduceDamage{std::string(framework_keys::kReduceDamage)};  // armour vest owned
inline const IntKey TotalMedKits{"TotalMedKits"};
IntKey Car(int item);  // showroom item owned
inline const IntKey Vehicle{"Vehicle"};
inline const IntKey SelectedCar{"SelectedCar"};
inline const IntKey MenuSound{"MenuSound"};
inline const IntKey GameSound{"GameSound"};

// Settings, consent and flow
inline const FloatKey Sensitivity{std::string(framework_keys::kSensitivity)};
inline const IntKey accept{"accept"};
inline const IntKey AdsAccept{"AdsAccept"};  // tested with "> 0"
inline const IntKey removeads{"removeads"};
inline const IntKey rated{"rated"};
inline const IntKey Show{"Show"};
inline const IntKey Mode{"Mode"};  // written only; the chapter is GameManager's Mode
inline const StringKey status{"status"};
inline const StringKey country{"country"};
inline const StringKey countryCode{"countryCode"};
inline const IntKey GameType{std::string(framework_keys::kGameType)};

// Pending rewarded-video placements, paid in the order reward2x, revive, reward.
inline const IntKey reward{"reward"};
inline const IntKey reward2x{"reward2x"};
inline const IntKey revive{"revive"};

}  // namespace ds::keys
