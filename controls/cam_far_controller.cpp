#include "controls/cam_far_controller.h"

#include "platform/camera/camera.h"

namespace ds {

void CamFarController::Describe(TypeBuilder<CamFarController>& t) {
  t.Field("MainFPSCam", &CamFarController::MainFPSCam)
      .Field("initialMainCam_far", &CamFarController::initialMainCam_far);
}

void CamFarController::OnFirstFrame() {
  Camera& camera = *MainFPSCam;  // an unset camera logs one line and lowers nothing
  initialMainCam_far = camera.farClipPlane;
  camera.farClipPlane = kHiddenViewFarClip;
  farClipLowered_ = true;
}

// Only a far clip this object lowered is put back: one hidden before its
// first frame never took the camera's value, and writing its 0 would blind
// the player.
void CamFarController::OnDisabled() {
  if (!farClipLowered_) return;
  farClipLowered_ = false;
  if (Camera* camera = MainFPSCam.Get()) camera->farClipPlane = initialMainCam_far;
}

}  // namespace ds
