#pragma once

#include <string_view>

#include "controls/far_clip_hold.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Sits on an object that shows a camera of its own: while it is shown the
// player's camera sees nothing beyond 1 unit, and gets its far clip
// distance back when the object is hidden or goes.
class CamFarController : public Component {
 public:
  static constexpr std::string_view kTypeName = "CamFarController";
  static void Describe(TypeBuilder<CamFarController>& t);

  void OnFirstFrame() override;
  void OnDisabled() override;

  Ref<Camera> MainFPSCam;
  float initialMainCam_far = 0.0f;  // taken from the camera on the first frame

  static constexpr float kHiddenViewFarClip = 1.0f;

 private:
  FarClipHold farClip_;
};

}  // namespace ds
