#include "platform/sdk/camera_shake_instance.h"

#include <algorithm>
#include <cmath>

namespace ds {
namespace {

// Nonsense from code (NaN, infinities, negatives) makes a shake that ends at
// once rather than one that never ends.
float Sane(float v) {
  return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

}  // namespace

CameraShakeInstance::CameraShakeInstance(float magnitude, float roughness, float fadeInSeconds,
                                         float fadeOutSeconds, glm::vec3 noiseOffset)
    : magnitude_(std::isfinite(magnitude) ? magnitude : 0.0f),
      roughness_(Sane(roughness)),
      fadeIn_(Sane(fadeInSeconds)),
      fadeOut_(Sane(fadeOutSeconds)),
      noiseOffset_(noiseOffset),
      fade_(fadeIn_ > 0.0f ? 0.0f : 1.0f),
      fadingOut_(fadeIn_ <= 0.0f) {}

bool CameraShakeInstance::Advance(float seconds) {
  if (!fadingOut_) {
    fade_ += seconds / fadeIn_;
    if (fade_ >= 1.0f) {
      // Time left over after the peak already counts towards the fade-out.
      const float over = (fade_ - 1.0f) * fadeIn_;
      fade_ = 1.0f;
      fadingOut_ = true;
      seconds = over;
    }
  }
  if (fadingOut_) {
    fade_ = fadeOut_ > 0.0f ? fade_ - seconds / fadeOut_ : 0.0f;
    if (fade_ <= 0.0f) {
      fade_ = 0.0f;
      return false;
    }
  }
  tick_ += seconds * roughness_ * fade_;
  return true;
}

}  // namespace ds
