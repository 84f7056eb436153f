#include "controls/cam_far_controller.h"

#include "platform/camera/camera.h"

namespace ds {

void CamFarController::Describe(TypeBuilder<CamFarController>& t) {
  t.Field("MainFPSCam", &CamFarController::MainFPSCam)
      .Field("initialMainCam_far", &CamFarController::initialMainCam_far);
}

void CamFarController::OnFirstFrame() {
  // An unset camera logs one line and lowers nothing.
  farClip_.Lower(*MainFPSCam, kHiddenViewFarClip, initialMainCam_far);
}

void CamFarController::OnDisabled() {
  farClip_.Restore(MainFPSCam.Get(), initialMainCam_far);
}

}  // namespace ds
