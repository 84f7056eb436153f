#pragma once

namespace ds {

// Registers every component type the game has: the platform's, the game's
// layers and the bundled demo's. The executable, the docs examples and the
// fuzzers all play content that may name any of them.
void RegisterGameTypes();

}  // namespace ds
