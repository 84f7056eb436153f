#pragma once

namespace ds {

// Registers every component type of the platform layer so scene files can
// name them. Idempotent; call it once at start-up (and in test fixtures).
void RegisterPlatformTypes();

}  // namespace ds
