#pragma once

#include <cstdint>
#include <random>

namespace ds {

// The one seeded random source behind every random choice in the game, so a
// run with the same seed repeats exactly. The mapping from raw bits to ranges
// is our own, so results do not depend on the standard library's
// distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max] (both included).
  float Range(float min, float max);
  // Uniform in [min, max): max is excluded; an empty range gives min.
  int Range(int min, int max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace ds
