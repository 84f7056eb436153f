#include "platform/engine/random.h"

namespace ds {

float Random::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  constexpr std::uint64_t kSteps = (1u << 24) - 1;
  return static_cast<float>(double(engine_() >> 40) / double(kSteps));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  do {
    bits = engine_();
  } while (bits >= limit);
  return static_cast<int>(std::int64_t(min) + std::int64_t(bits % span));
}

}  // namespace ds
