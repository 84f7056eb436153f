/*
 * Passes four scene-set values to the camera shake service as a single shake. Being enabled and
 * the "ActivateCamShake" operation both end in the same method.
 */
#include "controls/activate_cam_shake_script.h"

#include "platform/sdk/camera_shake.h"

namespace ds {

void ActivateCamShakeScript::Describe(TypeBuilder<ActivateCamShakeScript>& t) {
  t.Field("ShakeCam", &ActivateCamShakeScript::ShakeCam)
      .Field("Shake_Magnitude", &ActivateCamShakeScript::Shake_Magnitude)
      .Field("Shake_Roughness", &ActivateCamShakeScript::Shake_Roughness)
      .Field("Shake_fadeinTime", &ActivateCamShakeScript::Shake_fadeinTime)
      .Field("Shake_fadeoutTime", &ActivateCamShakeScript::Shake_fadeoutTime)
      .Field("shakeService", &ActivateCamShakeScript::shakeService)
      .Op("ActivateCamShake", &ActivateCamShakeScript::ActivateCamShake);
}

void ActivateCamShakeScript::OnEnabled() {
  ActivateCamShake();
}

void ActivateCamShakeScript::ActivateCamShake() {
  // Tested here rather than in `OnEnabled`, so the flag also stops a direct call, and
  // `shakeService` is not touched while it is off.
  if (!ShakeCam) return;
  shakeService->ShakeOnce(Shake_Magnitude, Shake_Roughness, Shake_fadeinTime, Shake_fadeoutTime);
}

}  // namespace ds
