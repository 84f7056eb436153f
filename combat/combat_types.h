#pragma once

namespace ds {

// Registers the game's combat components (damage, hit boxes, rewards, the kill
// camera, pickups), so scenes can use them.
void RegisterCombatTypes();

}  // namespace ds
