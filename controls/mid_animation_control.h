#pragma once

#include <string_view>

#include "controls/far_clip_hold.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A mid-mission animation with a camera of its own. While it plays, the
// player's camera sees nothing beyond 1 unit; `DisableAnim` (at the end of
// the animation) hides it `Mid_Anim_lifetime` seconds later. However it
// ends (its own end, hidden by something else, the scene going), the
// player's camera gets its far clip distance back.
class MidAnimationControl : public Component {
 public:
  static constexpr std::string_view kTypeName = "MidAnimationControl";
  static void Describe(TypeBuilder<MidAnimationControl>& t);

  void OnFirstFrame() override;
  void OnDisabled() override;
  void DisableAnim();
  void DisableAnimFunc();

  Ref<Camera> MainFPSCam;
  float Mid_Anim_lifetime = 0.0f;  // seconds of game time
  float initialMainCam_far = 0.0f;
  SceneEvent OnAnimDisableFunc;

  static constexpr float kAnimationFarClip = 1.0f;

 private:
  void RestoreFarClip();

  FarClipHold farClip_;
};

}  // namespace ds
