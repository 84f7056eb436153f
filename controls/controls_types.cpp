#include "controls/controls_types.h"

#include "controls/animated_dailog.h"
#include "controls/animated_dailog_level.h"
#include "controls/cut_scene.h"
#include "controls/highlight_selected.h"
#include "controls/input_control.h"
#include "controls/mid_animation_control.h"
#include "controls/my_cross_hair.h"
#include "controls/randomwidget.h"
#include "controls/run_control.h"
#include "controls/start_animation_control.h"
#include "controls/textanim.h"
#include "controls/ui_animator.h"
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
  registry.Add<cutScene>();
  registry.Add<StartAnimationControl>();
  registry.Add<MidAnimationControl>();
  registry.Add<textanim>();
  registry.Add<randomwidget>();
  registry.Add<UIAnimator>();
}

}  // namespace ds
