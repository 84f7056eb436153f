#pragma once

namespace ds {

// Registers the physics components for scene files.
void RegisterPhysicsTypes();

}  // namespace ds
