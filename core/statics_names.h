#pragma once

namespace ds {

// Makes the game's statics (GameManager, StaticVariables, GamePlay) readable
// and writable by name, for scenarios: "GameManager.Mode".
void RegisterStaticsNames();

}  // namespace ds
