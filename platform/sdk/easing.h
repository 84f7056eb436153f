#pragma once

#include <array>
#include <string_view>

#include "platform/engine/codec.h"

namespace ds {

// The standard easing curves, plus four flash forms. Each maps progress in
// [0, 1] to eased progress; every curve starts at 0 and ends at 1, and back
// and elastic overshoot on the way.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

template <>
struct EnumNames<Ease> {
  static constexpr std::array names{
      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
      "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
      "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
      "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
      "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
      "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
};

// Eased progress for `t`, which is clamped into [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace ds
