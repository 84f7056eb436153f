// Scene files: the loader checks the whole file (keys, types, fields,
// references, templates) and refuses it with errors, never by a crash.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ds::RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ds::Host host(ds::fuzz::SceneInput(data, size));
  host.scenes().LoadSceneNow("Fuzz");
  return 0;
}
