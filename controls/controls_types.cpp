/*
 * Adds the control and HUD component types to the process-wide type registry, one `Add` per type.
 * Nothing is created here; the function just hands over the types, whose names and fields come
 * from their own `kTypeName` and `Describe`.
 */
#include "controls/controls_types.h"

#include "controls/activate_cam_shake_script.h"
#include "controls/animated_dailog.h"
#include "controls/animated_dailog_level.h"
#include "controls/cam_and_weap_anims.h"
#include "controls/cam_far_controller.h"
#include "controls/cut_scene.h"
#include "controls/delay_sound.h"
#include "controls/fading.h"
#include "controls/highlight_selected.h"
#include "controls/input_control.h"
#include "controls/maintesting_script.h"
#include "controls/mid_animation_control.h"
#include "controls/my_cross_hair.h"
#include "controls/randomwidget.h"
#include "controls/run_control.h"
#include "controls/sound.h"
#include "controls/start_animation_control.h"
#include "controls/textanim.h"
#include "controls/ui_animator.h"
#include "platform/engine/type_registry.h"

namespace ds {

// A new component here needs both its include above and its own `Add` line. The type must be
// complete at that point, so a forward declaration is not enough for the template.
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
  registry.Add<delaySound>();
  registry.Add<Sound>();
  registry.Add<ActivateCamShakeScript>();
  registry.Add<CamFarController>();
  registry.Add<Fading>();
  registry.Add<MaintestingScript>();
  registry.Add<CamAndWeapAnims>();
}

}  // namespace ds
