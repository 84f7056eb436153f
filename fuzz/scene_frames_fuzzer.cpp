// A scene that loads is then played: 30 frames in which every object is
// tapped, so that the components' callbacks run on the fuzzed data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"

namespace {

void Collect(ds::GameObject& object, std::vector<ds::ObjectRef>& out) {
  out.emplace_back(&object);
  for (std::size_t i = 0; i < object.childCount(); ++i) Collect(*object.child(i), out);
}

void TapEverything(ds::Host& host) {
  std::vector<ds::ObjectRef> objects;
  for (std::size_t i = 0; i < host.world().rootCount(); ++i) {
    Collect(*host.world().root(i), objects);
  }
  // A tap may destroy or unload what comes later in the list.
  for (const ds::ObjectRef& ref : objects) {
    if (ds::GameObject* object = ref.Get()) host.Tap(*object);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ds::RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ds::Host host(ds::fuzz::SceneInput(data, size));
  if (!host.scenes().LoadSceneNow("Fuzz")) return -1;  // not worth keeping in the corpus
  for (int frame = 0; frame < 30; ++frame) {
    host.Frame(1.0f / 30.0f);
    TapEverything(host);
  }
  return 0;
}
