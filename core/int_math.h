#pragma once

#include <limits>

namespace ds {

// Level and slot numbers come from the save store unchecked; sums on them
// stop at the int range instead of overflowing.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace ds
