#pragma once

namespace ds {

// Registers the game-state components, so scenes can use them.
void RegisterCoreTypes();

}  // namespace ds
