#pragma once

namespace ds {

// Registers the shooter framework's combat components for scene files.
void RegisterFrameworkCombatTypes();

}  // namespace ds
