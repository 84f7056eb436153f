/*
 * Maps progress t in [0, 1] to an eased fraction that runs from 0 to 1. Evaluate clamps t and
 * picks the curve; many curves share the helpers above it, with out-shapes made by mirroring
 * in-shapes and in-out shapes joining two halves at 0.5. Back and elastic curves leave the 0 to 1
 * range on the way. Nothing here keeps state.
 */
#include "platform/sdk/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ds {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Power(float t, int n) {
  float out = 1.0f;
  for (int i = 0; i < n; ++i) out *= t;
  return out;
}

float InPower(float t, int n) {
  return Power(t, n);
}
float OutPower(float t, int n) {
  return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
  // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first gives 4 * 0.125 = 0.5
  // and the second 1 - 1/2 = 0.5.
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}

// Four parabolas that meet at 1. Each later piece shifts t to the middle of its arc, where the
// added constant is the lowest point: the second dips to 0.75 at t = 1.5/2.75.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

constexpr float kBack = 1.70158f;
// In-out-back halves its curve, so it needs a larger factor to keep the overshoot near 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Flash: three half-waves between start and end, (1 - cos 3πt) / 2, so it
// lights up at 1/3, goes dark at 2/3 and ends lit. In-flash lets the flashes
// grow in (scaled by t); out-flash is its mirror, starting strong and
// settling on the end; in-out-flash runs in-flash then out-flash, each over
// half the time.
float FlashWave(float t) {
  return (1.0f - std::cos(3.0f * kPi * t)) / 2.0f;
}
float InFlash(float t) {
  return FlashWave(t) * t;
}
float OutFlash(float t) {
  return 1.0f - InFlash(1.0f - t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Beyond this range the circular curves would take the root of a negative number: t = 1.2 gives
  // 1 - 1.44.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to an exact 0.
      return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Power(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
    case Ease::InElastic:
      if (t == 0.0f || t == 1.0f) return t;
      // The sine repeats every 0.3 of t while the power of two makes the swings grow towards the
      // end.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::OutElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      // At t = 0.5 the wave is -1, so both halves give 0.5 and join without a jump.
      const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f
                      : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
    }
    case Ease::InBack:
      // Dips to about -0.1 near t = 0.42 before it rises to 1.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.0f + (kBack + 1.0f) * Power(t - 1.0f, 3) + kBack * Power(t - 1.0f, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (Power(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                      : (Power(2.0f * t - 2.0f, 2) *
                             ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                         2.0f) /
                            2.0f;
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed: t = 0.25 gives (1 - OutBounce(0.5)) / 2,
      // about 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Flash:
      return FlashWave(t);
    case Ease::InFlash:
      return InFlash(t);
    case Ease::OutFlash:
      return OutFlash(t);
    case Ease::InOutFlash:
      return t < 0.5f ? InFlash(2.0f * t) / 2.0f : (1.0f + OutFlash(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached when the value matches no case above; the easing is then linear.
  return t;
}

}  // namespace ds
