#pragma once

namespace ds {

// Registers the player side of the shooter framework with the type registry,
// so scene files can use its components.
void RegisterFrameworkPlayerTypes();

}  // namespace ds
