#pragma once

namespace ds {

// Registers the player-controls and HUD components, so scenes can use them.
void RegisterControlsTypes();

}  // namespace ds
