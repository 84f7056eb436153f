#pragma once

namespace ds::demo {

// Registers the bundled demo's components so its scene can name them.
// Idempotent; call it at start-up after RegisterPlatformTypes.
void RegisterDemoTypes();

}  // namespace ds::demo
