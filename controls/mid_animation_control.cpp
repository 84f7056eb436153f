#include "controls/mid_animation_control.h"

#include "controls/start_animation_control.h"
#include "platform/camera/camera.h"

namespace ds {

void MidAnimationControl::Describe(TypeBuilder<MidAnimationControl>& t) {
  t.Field("MainFPSCam", &MidAnimationControl::MainFPSCam)
      .Field("Mid_Anim_lifetime", &MidAnimationControl::Mid_Anim_lifetime)
      .Field("initialMainCam_far", &MidAnimationControl::initialMainCam_far)
      .Field("OnAnimDisableFunc", &MidAnimationControl::OnAnimDisableFunc)
      .Op("DisableAnim", &MidAnimationControl::DisableAnim)
      .Op("DisableAnimFunc", &MidAnimationControl::DisableAnimFunc);
}

void MidAnimationControl::OnFirstFrame() {
  // An unset camera logs one line and lowers nothing.
  farClip_.Lower(*MainFPSCam, kAnimationFarClip, initialMainCam_far);
}

void MidAnimationControl::OnDisabled() {
  CancelInvoke();
  RestoreFarClip();
  if (IsBeingDestroyed(gameObject())) return;
  OnAnimDisableFunc.Raise();
}

void MidAnimationControl::DisableAnim() {
  Invoke("DisableAnimFunc", Mid_Anim_lifetime);
}

// Hiding the object runs the end event once more, from OnDisabled: level
// designers wire it knowing it runs twice on this way out.
void MidAnimationControl::DisableAnimFunc() {
  RestoreFarClip();
  gameObject().SetActive(false);
  OnAnimDisableFunc.Raise();
}

void MidAnimationControl::RestoreFarClip() {
  farClip_.Restore(MainFPSCam.Get(), initialMainCam_far);
}

}  // namespace ds
