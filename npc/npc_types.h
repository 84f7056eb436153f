#pragma once

namespace ds {

// Registers the game's NPC components (hostages, ambient animals, look-at and
// hand-and-foot pinning), so scenes can use them.
void RegisterNpcTypes();

}  // namespace ds
