/*
 * Checks the easing curves as plain functions from progress to eased value. One table pairs each
 * curve with its value at the midpoint and drives the tests of end points, clamping and range,
 * with the curve's name in the failure trace. Overshoot is measured by sampling a curve densely,
 * and the flash curves get extra checks at thirds of the way.
 */
#include <algorithm>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdk/easing.h"

namespace ds::testing {
namespace {

struct EaseCase {
  Ease ease;
  // For example OutQuad gives 1 - (1 - 0.5)^2 = 0.75, and InCirc gives 1 - sqrt(1 - 0.25) =
  // 0.1339746.
  float atHalf;
};

// Values at the midpoint, worked out by hand from the standard formulas.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},  {Ease::Flash, 0.5f},           {Ease::InFlash, 0.25f},
    {Ease::OutFlash, 0.75f},    {Ease::InOutFlash, 0.5f},
};

std::string NameOf(Ease ease) {
  // Uses the enum value as an index, so the names must stand in enumerator order, counted from
  // zero.
  return EnumNames<Ease>::names[std::size_t(ease)];
}

TEST(Easing, EveryCurveStartsAtZeroPassesItsMidpointAndEndsAtOne) {
  // Adding a curve without adding a row to the table stops the build here.
  static_assert(std::size(kCases) == EnumNames<Ease>::names.size(), "a curve has no case");
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(NameOf(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
  }
}

TEST(Easing, ProgressOutsideTheRangeIsClamped) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(NameOf(c.ease));
    // Exact equality holds because clamped progress evaluates the very same input as the end
    // point, so no rounding can differ.
    EXPECT_EQ(Evaluate(c.ease, -2.0f), Evaluate(c.ease, 0.0f));
    EXPECT_EQ(Evaluate(c.ease, 3.0f), Evaluate(c.ease, 1.0f));
  }
}

struct Extremes {
  // Both start values get replaced or confirmed by the curve's own ends: the sample at 0 pulls low
  // down to about 0, and the one at 1 lifts high to about 1.
  float low = 1.0f;
  float high = 0.0f;
};

Extremes Sample(Ease ease) {
  Extremes e;
  // Takes 1001 samples, both ends included. A peak can fall between two samples, which the 0.002
  // tolerance of the overshoot test leaves room for.
  for (int i = 0; i <= 1000; ++i) {
    const float v = Evaluate(ease, float(i) / 1000.0f);
    e.low = std::min(e.low, v);
    e.high = std::max(e.high, v);
  }
  return e;
}

TEST(Easing, BackAndElasticOvershootByTheirStandardAmounts) {
  // Back's well-known 10% overshoot; elastic's first swing past the end.
  EXPECT_NEAR(Sample(Ease::InBack).low, -0.1f, 0.002f);
  EXPECT_NEAR(Sample(Ease::OutBack).high, 1.1f, 0.002f);
  EXPECT_NEAR(Sample(Ease::InOutBack).low, -0.1f, 0.002f);
  EXPECT_NEAR(Sample(Ease::InOutBack).high, 1.1f, 0.002f);
  // The elastic checks are one-sided: they ask for a swing of at least this much, not for an exact
  // peak.
  EXPECT_GT(Sample(Ease::OutElastic).high, 1.3f);
  EXPECT_LT(Sample(Ease::InElastic).low, -0.3f);
  EXPECT_GT(Sample(Ease::InOutElastic).high, 1.1f);
  EXPECT_LT(Sample(Ease::InOutElastic).low, -0.1f);
}

TEST(Easing, TheOtherCurvesStayBetweenStartAndEnd) {
  for (const EaseCase& c : kCases) {
    const std::string name = NameOf(c.ease);
    // Matching on part of the name catches the In, Out and InOut forms of both overshooting
    // families at once.
    if (name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos) {
      continue;
    }
    SCOPED_TRACE(name);
    const Extremes e = Sample(c.ease);
    EXPECT_GE(e.low, -1e-6f);
    EXPECT_LE(e.high, 1.0f + 1e-6f);
  }
}

TEST(Easing, FlashLightsUpAndGoesDarkBeforeEndingLit) {
  // Flash runs in three legs: up to 1 at one third, down to 0 at two thirds, and up again to the 1
  // that the end point test checks.
  EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
  // In-flash flashes grow in: a third of the way in it is lit only a third.
  EXPECT_NEAR(Evaluate(Ease::InFlash, 1.0f / 3.0f), 1.0f / 3.0f, 1e-5f);
  // Out-flash starts strong: it is fully lit a third of the way in.
  EXPECT_NEAR(Evaluate(Ease::OutFlash, 1.0f / 3.0f), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace ds::testing
