/*
 * Adds the three demo components to the global type registry, where scene content finds them by
 * type name.
 */
#include "app/demo/demo_types.h"

#include "app/demo/demo_banner.h"
#include "app/demo/demo_counter.h"
#include "app/demo/demo_spawner.h"
#include "platform/engine/type_registry.h"

namespace ds::demo {

void RegisterDemoTypes() {
  TypeRegistry::Global().Add<DemoBanner>();
  TypeRegistry::Global().Add<DemoCounter>();
  TypeRegistry::Global().Add<DemoSpawner>();
}

}  // namespace ds::demo
