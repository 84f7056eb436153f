#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class CameraShake;

// Shakes the camera once each time its object is shown (an explosion, a
// collapsing wall), when `ShakeCam` is set.
class ActivateCamShakeScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "ActivateCamShakeScript";
  static void Describe(TypeBuilder<ActivateCamShakeScript>& t);

  void OnEnabled() override;
  void ActivateCamShake();

  bool ShakeCam = false;
  float Shake_Magnitude = 0.0f;
  float Shake_Roughness = 0.0f;
  float Shake_fadeinTime = 0.0f;
  float Shake_fadeoutTime = 0.0f;
  Ref<CameraShake> shakeService;
};

}  // namespace ds
