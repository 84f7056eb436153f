#pragma once

#include <string_view>

// The save-store keys the shooter framework reads and writes itself. The
// game's table of keys (core/save_keys.h) takes these names from here, so
// each name is spelled once.
namespace ds::framework_keys {

inline constexpr std::string_view kReduceDamage = "ReduceDamage";    // the vest: armour on top
inline constexpr std::string_view kGameType = "Game Type";           // 2: the wave displays show
inline constexpr std::string_view kTotalGrenade = "TotalGrenade";    // grenades carried
inline constexpr std::string_view kSelectedLevel = "SelectedLevel";  // level 3 and 7: no hunting
inline constexpr std::string_view kSensitivity = "Sensitivity";      // look sensitivity

}  // namespace ds::framework_keys
