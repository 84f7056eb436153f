/*
 * Shows UI elements with a UIAnimator on them and samples position, scale and colour at chosen
 * moments, to pin down the curve, duration and clock of its effects. Make builds an element
 * hidden, lets the caller set the fields, then shows it, which applies the start state at once and
 * starts the chosen effects after any delay. RunTo advances the host to an absolute time counted
 * from zero for each rig, so the calls on one rig must use rising times. That time is real time:
 * it goes on while the clock's scale is 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/controls_types.h"
#include "controls/ui_animator.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/platform_types.h"
#include "platform/sdk/easing.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// Frames of 1/64 s add up exactly, so the times below fall on frames.
constexpr float kFrame = 1.0f / 64.0f;

// A host with one UI element on it.
struct Rig {
  Rig() {
    RegisterPlatformTypes();
    RegisterControlsTypes();
  }

  // An element built hidden, set up by `setUp`, then shown, as a scene does.
  UIAnimator& Make(const std::function<void(UIAnimator&)>& setUp, bool withText = false) {
    GameObject& object = host.world().CreateObject("Element");
    object.SetActive(false);
    rect = &object.AddComponent<RectTransform>();
    image = &object.AddComponent<Image>();
    if (withText) text = &object.AddComponent<Text>();
    auto& animator = object.AddComponent<UIAnimator>();
    setUp(animator);
    object.SetActive(true);
    return animator;
  }

  // Runs frames until `seconds` have passed since the element was shown.
  void RunTo(double seconds) {
    // RunTo(0.25) followed by RunTo(0.375) runs 16 frames and then 8; a time already reached runs
    // none. The small margin keeps rounding from adding an extra frame.
    while (elapsed + 1e-9 < seconds) {
      host.Frame(kFrame);
      elapsed += kFrame;
    }
  }

  Host host{QuietOptions()};
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  double elapsed = 0.0;
};

// Each test gets a new rig through the base class. The table tests make a local Rig per case
// instead, so every case has its own host, clock and elapsed time.
class UiAnimation : public ::testing::Test, protected Rig {};

// Each effect follows its own curve over its own duration. A quarter of the
// way through, the value is where that curve puts it.
TEST_F(UiAnimation, EachEffectFollowsItsCurveOverItsDuration) {
  struct Case {
    const char* name;
    std::function<void(UIAnimator&)> setUp;
    // Not always the `time` field: a fade of 2 s spends 1 s going in, so its case gives 1.0.
    double duration;  // seconds to the end state
    Ease ease;
    std::function<float(Rig&)> value;
    float from, to;
  } cases[] = {
      {"x slide uses XEasy over time",
       [](UIAnimator& a) {
         a.MoveInX = true, a.StartX = -100, a.EndX = 100, a.XEasy = Ease::OutQuad, a.time = 0.75f;
       },
       0.75, Ease::OutQuad, [](Rig& t) { return t.rect->anchoredPosition.x; }, -100, 100},
      {"y slide uses YEasy over time",
       [](UIAnimator& a) {
         a.MoveInY = true, a.StartY = 0, a.EndY = 40, a.YEasy = Ease::InCubic, a.time = 0.5f;
       },
       0.5, Ease::InCubic, [](Rig& t) { return t.rect->anchoredPosition.y; }, 0, 40},
      {"both axes slide on YEasy, not XEasy",
       [](UIAnimator& a) {
         // The two curves are far apart at a quarter of the way: OutSine gives 0.383, so x is
         // about 76.5, where InExpo would leave it near 1.
         a.MoveInX = a.MoveInY = true, a.StartX = 0, a.EndX = 200, a.XEasy = Ease::InExpo,
         a.YEasy = Ease::OutSine, a.time = 1.0f;
       },
       1.0, Ease::OutSine, [](Rig& t) { return t.rect->anchoredPosition.x; }, 0, 200},
      {"scale uses ScaleEase over ScaleTime",
       [](UIAnimator& a) { a.ScaleXY = true, a.ScaleEase = Ease::OutBack, a.ScaleTime = 0.75f; },
       0.75, Ease::OutBack, [](Rig& t) { return t.rect->scale.y; }, 0, 1},
      {"fade in uses AlphaEase over half the time",
       [](UIAnimator& a) {
         a.DoFade = true, a.StartAlpha = 0.2f, a.AlphaEase = Ease::InQuad, a.time = 2.0f;
       },
       1.0, Ease::InQuad, [](Rig& t) { return t.image->color.a; }, 0.2f, 1},
      {"colour uses ColorEase over DoColorTime",
       [](UIAnimator& a) {
         a.DoColorTween = true, a.StartColor = {0, 0, 0, 1}, a.EndColor = {1, 0.5f, 0, 1},
         a.ColorEase = Ease::InOutSine, a.DoColorTime = 0.5f;
       },
       0.5, Ease::InOutSine, [](Rig& t) { return t.image->color.g; }, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig run;
    run.Make(c.setUp);
    EXPECT_FLOAT_EQ(c.value(run), c.from) << "the start state, at once";
    run.RunTo(c.duration / 4);
    // For the x slide, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, so x should be -100 + 200 *
    // 0.4375 = -12.5.
    EXPECT_NEAR(c.value(run), c.from + (c.to - c.from) * Evaluate(c.ease, 0.25f), 1e-3);
    run.RunTo(c.duration);
    EXPECT_FLOAT_EQ(c.value(run), c.to);
  }
}

TEST_F(UiAnimation, ThePopGoesUpInHalfTheTimeAndBackDownInTheOtherHalf) {
  Make([](UIAnimator& a) {
    a.ScaleXY = a.PopingEffect = true, a.StartScale = 1, a.EndScale = 1.2f, a.ScaleTime = 0.5f;
  });
  RunTo(0.25);
  EXPECT_FLOAT_EQ(rect->scale.x, 1.2f);
  // The way down takes 0.25 s and 0.125 s of it has passed, so half of the extra 0.2 is gone: 1.1.
  RunTo(0.375);
  EXPECT_NEAR(rect->scale.x, 1.1f, 1e-4) << "down on the default, linear curve";
  RunTo(0.5);
  EXPECT_FLOAT_EQ(rect->scale.x, 1.0f);
}

TEST_F(UiAnimation, TheFadeGoesInAndBackOutAndOnlyTheWayOutWaitsForGameTime) {
  Make([](UIAnimator& a) { a.DoFade = true, a.time = 1.0f; });
  // Set after showing and not white, so the check below can tell whether the fade writes alpha
  // alone.
  image->color = {0.3f, 0.4f, 0.5f, 0};
  host.clock().SetTimeScale(0.0f);
  RunTo(0.5);
  EXPECT_EQ(image->color, (Color{0.3f, 0.4f, 0.5f, 1})) << "in on real time, colour kept";
  RunTo(3.0);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "the way out is on game time";
  // The way out lasts 0.5 s and begins to count here, at 3.0 s, so alpha is 0.5 at 3.25 and 0 at
  // 3.5.
  host.clock().SetTimeScale(1.0f);
  RunTo(3.25);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
  RunTo(3.5);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(UiAnimation, ColoursTheImageAndTheTextItIsToldTo) {
  Make(
      [](UIAnimator& a) {
        a.DoColorTween = true, a.isText = true, a.EndColor = {1, 0, 0, 1}, a.DoColorTime = 1;
      },
      /*withText=*/true);
  EXPECT_EQ(image->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(text->color, (Color{1, 1, 1, 0}));
  RunTo(1.0);
  EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(text->color, (Color{1, 0, 0, 1}));
}

// The delay is game time; the animations after it run on real time unless
// told otherwise.
TEST_F(UiAnimation, TheDelayWaitsForTheGameAndTheAnimationsChooseTheirClock) {
  struct Case {
    bool ignoreTimescale;
    float delay;
    bool moves;  // while the time scale is 0
  } cases[] = {{true, 0, true}, {false, 0, false}, {true, 2, false}};
  // The third case stays put although it ignores the time scale: its 2 s delay is game time and
  // cannot end at scale 0.
  for (const Case& c : cases) {
    SCOPED_TRACE("IgnoreTimescale " + std::to_string(c.ignoreTimescale) + ", delay " +
                 std::to_string(c.delay));
    Rig run;
    run.host.clock().SetTimeScale(0.0f);
    run.Make([&](UIAnimator& a) {
      a.MoveInX = true, a.StartX = 0, a.EndX = 10, a.time = 1, a.delay = c.delay,
      a.IgnoreTimescale = c.ignoreTimescale;
    });
    run.RunTo(5.0);
    EXPECT_FLOAT_EQ(run.rect->anchoredPosition.x, c.moves ? 10.0f : 0.0f);
    run.host.clock().SetTimeScale(1.0f);
    // From 5 s on, the delay and the 1 s slide may still have to pass: the second case ends at 6
    // s, the third at 8.
    run.RunTo(5.0 + c.delay + 1.0);
    EXPECT_FLOAT_EQ(run.rect->anchoredPosition.x, 10.0f) << "once the game runs";
  }
}

TEST_F(UiAnimation, DisablingCancelsWhatHasNotStartedAndEnablingReplaysFromTheStart) {
  UIAnimator& animator = Make([](UIAnimator& a) {
    a.ScaleXY = true, a.ScaleEase = Ease::Linear, a.ScaleTime = 0.5f, a.delay = 2;
  });
  RunTo(1.0);
  animator.SetEnabled(false);
  // The delay would have ended at 2 s and the scaling at 2.5, so an animation left alive would
  // show 1 here.
  RunTo(4.0);
  EXPECT_FLOAT_EQ(rect->scale.x, 0.0f) << "cancelled during its delay";

  rect->scale = glm::vec3(0.7f);
  animator.SetEnabled(true);
  EXPECT_FLOAT_EQ(rect->scale.x, 0.0f) << "back at the start state";
  // Enabled at 4 s, it waits the full 2 s delay again and then scales for 0.5 s.
  RunTo(6.5);
  EXPECT_FLOAT_EQ(rect->scale.x, 1.0f);
}

TEST_F(UiAnimation, RepeatingReplaysEveryIntervalWhileEnabled) {
  UIAnimator& animator = Make([](UIAnimator& a) {
    a.MoveInX = true, a.StartX = 0, a.EndX = 10, a.time = 0.5f, a.Repeating = true,
    a.RepeatingTime = 2;
  });
  RunTo(1.0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10.0f);
  // The slide ends at 0.5 s and rests at 10 until the repeat; on the frame of the repeat itself x
  // is back at StartX.
  RunTo(2.0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f) << "started again at 2 s";
  RunTo(4.0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f) << "and at 4 s";
  RunTo(4.5);
  animator.SetEnabled(false);
  // Repeats at 6 and 8 s would fall in this span, and the one at 8 would leave x at 0.
  RunTo(8.0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10.0f) << "no repeat once disabled";
}

TEST_F(UiAnimation, MoveXInOutSlidesInAndOutAlongXOnly) {
  UIAnimator& animator = Make(
      [](UIAnimator& a) { a.StartOnEnable = false, a.StartX = -250, a.EndX = 0, a.time = 0.5f; });
  // With StartOnEnable off, the test places the element by hand; y is 30 to show that the slide
  // leaves it alone.
  rect->anchoredPosition = {-250, 30};
  animator.MoveXInOut(true);
  RunTo(0.25);
  EXPECT_NEAR(rect->anchoredPosition.x, -125.0f, 1e-3);
  RunTo(0.5);
  EXPECT_EQ(rect->anchoredPosition, (glm::vec2{0, 30}));
  animator.MoveXInOut(false);
  RunTo(1.0);
  EXPECT_EQ(rect->anchoredPosition, (glm::vec2{-250, 30}));
}

TEST_F(UiAnimation, OnCompleteDisableHidesItsObjectOnlyWhenAllowed) {
  GameObject& panel = host.world().CreateObject("Panel");
  UIAnimator& animator = Make([&](UIAnimator& a) { a.DisableObject = &panel; });
  // No frame runs between the calls and the checks, so the hiding has to happen within the call.
  animator.OnCompleteDisable();
  EXPECT_TRUE(panel.activeSelf());
  animator.DisableOnComplete = true;
  animator.OnCompleteDisable();
  EXPECT_FALSE(panel.activeSelf());
}

// An element without the image it should fade loses the fade alone.
TEST_F(UiAnimation, AMissingImageCostsTheFadeAndOneLineNotTheRest) {
  // Make would add an Image, so this element is built by hand.
  GameObject& object = host.world().CreateObject("Label");
  object.SetActive(false);
  auto& label = object.AddComponent<RectTransform>();
  auto& animator = object.AddComponent<UIAnimator>();
  animator.DoFade = animator.ScaleXY = true;
  object.SetActive(true);
  host.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(label.scale.x, 1.0f);
  ASSERT_EQ(host.log().Lines().size(), 2u) << "the start state and the fade in";
  EXPECT_NE(host.log().Lines()[0].find("'Label' has no Image"), std::string::npos);
}

}  // namespace
}  // namespace ds::testing
