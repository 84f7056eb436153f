#pragma once

#include <glm/vec3.hpp>

namespace ds {

// One shake: it builds up over the fade-in, then dies away over the
// fade-out. `roughness` is how fast the noise runs.
class CameraShakeInstance {
 public:
  CameraShakeInstance(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds,
                      glm::vec3 noiseOffset);

  // Advances by `seconds`; false once the shake has died away.
  bool Advance(float seconds);
  // Where in the noise each axis reads now, and how strong the shake is.
  glm::vec3 noisePosition() const { return noiseOffset_ + glm::vec3(tick_); }
  float strength() const { return magnitude_ * fade_; }
  float fade() const { return fade_; }

 private:
  float magnitude_;
  float roughness_;
  float fadeIn_;
  float fadeOut_;
  glm::vec3 noiseOffset_;
  float fade_;
  float tick_ = 0.0f;
  bool fadingOut_;
};

}  // namespace ds
