#pragma once

#include <array>

namespace ds {

class Random;

// Smooth one-dimensional gradient noise (Perlin's construction) in [-1, 1],
// zero at whole numbers. Its gradients come from the host's random source, so
// a shake repeats with the seed.
class CameraShakeNoise {
 public:
  explicit CameraShakeNoise(Random& random);
  float At(float x) const;

 private:
  static constexpr int kSize = 256;
  std::array<float, kSize> gradients_{};
};

}  // namespace ds
