#include "controls/controls_types.h"

#include "controls/animated_dailog.h"
#include "controls/animated_dailog_level.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterControlsTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<AnimatedDailog>();
  registry.Add<AnimatedDailogLevel>();
}

}  // namespace ds
