#include "platform/sdk/camera_shake_noise.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/random.h"

namespace ds {

CameraShakeNoise::CameraShakeNoise(Random& random) {
  for (float& g : gradients_) g = random.Range(-1.0f, 1.0f);
}

float CameraShakeNoise::At(float x) const {
  if (!std::isfinite(x)) return 0.0f;
  const float cell = std::floor(x);
  const float f = x - cell;
  // Wraps negative cells too; the table repeats every kSize units.
  const int i0 = ((int(std::fmod(cell, float(kSize))) % kSize) + kSize) % kSize;
  const int i1 = (i0 + 1) % kSize;
  const float a = gradients_[std::size_t(i0)] * f;
  const float b = gradients_[std::size_t(i1)] * (f - 1.0f);
  const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  // A gradient of at most 1 gives at most 0.5 between two cells.
  return std::clamp(2.0f * (a + (b - a) * fade), -1.0f, 1.0f);
}

}  // namespace ds
