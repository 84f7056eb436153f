#include "controls/controls_types.h"

#include "controls/animated_dailog.h"
#include "controls/animated_dailog_level.h"
#include "controls/highlight_selected.h"
#include "controls/input_control.h"
#include "controls/my_cross_hair.h"
#include "controls/run_control.h"
#include "platform/engine/type_registry.h"

namespace ds {

void RegisterControlsTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  registry.Add<AnimatedDailog>();
  registry.Add<AnimatedDailogLevel>();
  registry.Add<HighlightSelected>();
  registry.Add<InputControl>();
  registry.Add<MyCrossHair>();
  registry.Add<RunControl>();
}

}  // namespace ds
