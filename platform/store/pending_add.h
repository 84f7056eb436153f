#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ds {

// The saturating additions made to an int key before its saved value could
// be read, folded into one: applied to the saved value later, it gives what
// applying each addition in turn would have. Each addition clamps to the int
// range, and a chain of them is again "add, then clamp", with a narrower
// range: clamp(clamp(x + d, lo, hi) + b) = clamp(x + d + b, clamp(lo + b),
// clamp(hi + b)).
class PendingAdd {
 public:
  explicit PendingAdd(int delta) { Then(delta); }

  void Then(int delta) {
    delta_ += delta;
    low_ = Clamp(low_ + delta);
    high_ = Clamp(high_ + delta);
    // Once the range is a single value the result no longer depends on the
    // saved value; forgetting the sum keeps it from growing without bound.
    if (low_ == high_) delta_ = 0;
  }

  int Apply(int saved) const {
    return static_cast<int>(std::clamp(std::int64_t{saved} + delta_, low_, high_));
  }

 private:
  static std::int64_t Clamp(std::int64_t value) {
    return std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
  }

  std::int64_t delta_ = 0;
  std::int64_t low_ = std::numeric_limits<int>::min();
  std::int64_t high_ = std::numeric_limits<int>::max();
};

}  // namespace ds
