#include "app/demo/demo_types.h"

#include "app/demo/demo_banner.h"
#include "app/demo/demo_counter.h"
#include "app/demo/demo_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ds::demo {

void RegisterDemoTypes() {
  // The platform types the demo scene names, so it loads on its own too.
  TypeRegistry::Global().Add<AudioSource>();
  TypeRegistry::Global().Add<Button>();
  TypeRegistry::Global().Add<Text>();
  TypeRegistry::Global().Add<DemoBanner>();
  TypeRegistry::Global().Add<DemoCounter>();
  TypeRegistry::Global().Add<DemoSpawner>();
}

}  // namespace ds::demo
