/*
 * Tests tweens through the service while a host steps frames of a chosen length. The fixture
 * builds settings whose callback counts completions, so a test can check both where a value stands
 * and how often its end was reported. Starting a tween leaves the value alone; it moves as the
 * host runs frames. With quarter-second frames a one-second tween is half done after two frames
 * and ends on the fourth, which lets most checks compare exact values.
 */
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/host.h"
#include "platform/engine/type_builder.h"
#include "platform/sdk/tween_service.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// Stands in for scene components that name their completion callback.
class TweenListener : public Component {
 public:
  static constexpr std::string_view kTypeName = "TweenListener";
  // Registers the method under a string name, which is how CallOnComplete finds it below.
  static void Describe(TypeBuilder<TweenListener>& t) {
    t.Op("onComplete", &TweenListener::onComplete);
  }
  void onComplete() { ++calls; }
  int calls = 0;
};

// Quarter-second frames add up exactly, so "at the end" is a whole frame.
constexpr float kFrame = 0.25f;

class Tweens : public ::testing::Test {
 protected:
  TweenSettings Over(float seconds, Ease ease = Ease::Linear) {
    // Members not set here keep their defaults, so these tweens run on game time unless a test
    // switches realTime on.
    TweenSettings s;
    s.duration = seconds;
    s.ease = ease;
    s.onComplete = [this] { ++completions; };
    return s;
  }

  // Must come before the service and the object, since both references are taken from it during
  // initialisation.
  Host host{QuietOptions()};
  TweenService& tweens = host.Service<TweenService>();
  GameObject& object = host.world().CreateObject("Label");
  int completions = 0;
};

TEST_F(Tweens, MoveByEndsExactlyOnTheOffsetAndCallsBackOnce) {
  object.transform().SetLocalPosition({1.1f, 2.2f, 3.3f});
  // Computed as start plus offset in float, so the end can be compared exactly. Sums written out
  // as decimals could differ in the last bit.
  const glm::vec3 target = glm::vec3(1.1f, 2.2f, 3.3f) + glm::vec3(0.7f, -0.3f, 0.1f);
  tweens.MoveBy(object, {0.7f, -0.3f, 0.1f}, Over(2.0f));

  // Four frames make 1 second of 2, so x has covered half of 0.7.
  host.RunFrames(4, kFrame);
  EXPECT_NEAR(object.transform().localPosition().x, 1.1f + 0.35f, 1e-5f);
  // Seven frames in all are 1.75 seconds: the tween is still running and may not have called back.
  // The eighth reaches 2.0.
  host.RunFrames(3, kFrame);
  EXPECT_EQ(completions, 0);
  host.RunFrames(1, kFrame);
  EXPECT_EQ(object.transform().localPosition(), target);
  EXPECT_EQ(completions, 1);
  // Two more seconds show that a finished tween neither moves its target further nor calls back
  // again.
  host.RunFrames(8, kFrame);
  EXPECT_EQ(object.transform().localPosition(), target);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(Tweens, UnevenFramesStillLandOnTheTarget) {
  auto& image = object.AddComponent<Image>();
  image.color.a = 0.0f;
  tweens.AlphaTo(image, 0.3f, Over(1.0f, Ease::OutBounce));
  // Sixtieths of a second do not add up to exactly 1 in floating point, so the last step must set
  // the target itself for the equality below to hold.
  host.RunSeconds(1.2, 60.0f);
  EXPECT_EQ(image.color.a, 0.3f);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, EachUiTweenChangesOnlyItsOwnValue) {
  auto& rect = object.AddComponent<RectTransform>();
  auto& image = object.AddComponent<Image>();
  auto& text = object.AddComponent<Text>();
  rect.anchoredPosition = {10.0f, 20.0f};
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  text.color = {1.0f, 1.0f, 1.0f, 0.0f};

  struct Case {
    const char* what;
    std::function<void()> start;
    std::function<void()> checkHalf;
    std::function<void()> checkEnd;
  };
  // The cases share one set of components and run in order, each starting where an earlier one
  // ended. "x only" goes from 30 to 50 and so reads 40 at half; "y only" then starts from -20 and
  // reads -10. Moving a case changes the numbers expected after it.
  const Case cases[] = {
      {"anchored position",
       [&] {
         tweens.AnchoredPositionTo(rect, {30.0f, -20.0f}, Over(1));
       },
       [&] { EXPECT_EQ(rect.anchoredPosition, glm::vec2(20.0f, 0.0f)); },
       [&] { EXPECT_EQ(rect.anchoredPosition, glm::vec2(30.0f, -20.0f)); }},
      {"x only", [&] { tweens.AnchoredXTo(rect, 50.0f, Over(1)); },
       [&] { EXPECT_EQ(rect.anchoredPosition, glm::vec2(40.0f, -20.0f)); },
       [&] { EXPECT_EQ(rect.anchoredPosition, glm::vec2(50.0f, -20.0f)); }},
      {"y only", [&] { tweens.AnchoredYTo(rect, 0.0f, Over(1)); },
       [&] { EXPECT_EQ(rect.anchoredPosition, glm::vec2(50.0f, -10.0f)); },
       [&] { EXPECT_EQ(rect.anchoredPosition, glm::vec2(50.0f, 0.0f)); }},
      {"rect scale", [&] { tweens.ScaleTo(rect, glm::vec3(3.0f), Over(1)); },
       [&] { EXPECT_EQ(rect.scale, glm::vec3(2.0f)); },
       [&] { EXPECT_EQ(rect.scale, glm::vec3(3.0f)); }},
      {"object scale", [&] { tweens.ScaleTo(object, glm::vec3(0.0f), Over(1)); },
       [&] { EXPECT_EQ(object.transform().localScale(), glm::vec3(0.5f)); },
       [&] { EXPECT_EQ(object.transform().localScale(), glm::vec3(0.0f)); }},
      {"alpha keeps the tint", [&] { tweens.AlphaTo(image, 0.0f, Over(1)); },
       [&] {
         // Alpha goes from 1 to 0 and is 0.5 half way, while the three colour channels must not
         // change.
         EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
       },
       [&] {
         EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
       }},
      {"image colour",
       [&] {
         tweens.ColorTo(image, {1.0f, 0.0f, 0.0f, 1.0f}, Over(1));
       },
       [&] {
         // Starts from the alpha of 0 the previous case left: red (0.2 + 1) / 2 = 0.6, green 0.4 /
         // 2 = 0.2, blue 0.6 / 2 = 0.3, alpha (0 + 1) / 2 = 0.5.
         EXPECT_EQ(image.color, (Color{0.6f, 0.2f, 0.3f, 0.5f}));
       },
       [&] {
         EXPECT_EQ(image.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
       }},
      {"text colour",
       [&] {
         tweens.ColorTo(text, {0.0f, 0.0f, 0.0f, 1.0f}, Over(1));
       },
       [&] {
         EXPECT_EQ(text.color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
       },
       [&] {
         EXPECT_EQ(text.color, (Color{0.0f, 0.0f, 0.0f, 1.0f}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter belongs to the fixture and would otherwise carry over from the case before.
    completions = 0;
    c.start();
    host.RunFrames(2, kFrame);
    c.checkHalf();
    host.RunFrames(2, kFrame);
    c.checkEnd();
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweens, TheCurveShapesTheWayThere) {
  tweens.MoveBy(object, {8.0f, 0.0f, 0.0f}, Over(1.0f, Ease::OutQuad));
  host.RunFrames(2, kFrame);
  // OutQuad at half time is 0.75, and 0.75 of 8 is 6; a linear tween would be at 4.
  EXPECT_FLOAT_EQ(object.transform().localPosition().x, 6.0f);
}

TEST_F(Tweens, GameTimeTweensHoldAtTimeScaleZeroAndRealTimeOnesRunOn) {
  GameObject& other = host.world().CreateObject("Menu");
  TweenSettings real = Over(1.0f);
  real.realTime = true;
  tweens.MoveBy(object, {4.0f, 0.0f, 0.0f}, Over(1.0f));
  tweens.MoveBy(other, {4.0f, 0.0f, 0.0f}, real);

  host.clock().SetTimeScale(0.0f);
  // Two real seconds pass with the game clock stopped: the real-time tween ends, and the other has
  // not left its start.
  host.RunFrames(8, kFrame);
  EXPECT_EQ(object.transform().localPosition().x, 0.0f);
  EXPECT_EQ(other.transform().localPosition().x, 4.0f);
  EXPECT_EQ(completions, 1);

  host.clock().SetTimeScale(1.0f);
  // The held tween still has its full second to run, so it takes four frames to arrive; the time
  // spent paused is not made up.
  host.RunFrames(4, kFrame);
  EXPECT_EQ(object.transform().localPosition().x, 4.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, ACallbackCanChainTheNextTween) {
  // A pop: up to 1.2 in half the time, then back down to 1.
  object.transform().SetLocalScale(glm::vec3(1.0f));
  // Replacing the callback drops the fixture's counter for the first leg, so completions counts
  // only the second.
  TweenSettings up = Over(0.5f);
  up.onComplete = [&] { tweens.ScaleTo(object, glm::vec3(1.0f), Over(0.5f)); };
  tweens.ScaleTo(object, glm::vec3(1.2f), up);

  host.RunFrames(2, kFrame);
  // The tween started by the callback must not advance in the same frame, or the scale would
  // already be below 1.2.
  EXPECT_EQ(object.transform().localScale(), glm::vec3(1.2f));
  host.RunFrames(2, kFrame);
  EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, CallsBackAnOperationByName) {
  auto& listener = object.AddComponent<TweenListener>();
  // Built without Over, so the listener is the only thing told about the end.
  TweenSettings settings;
  settings.duration = 0.5f;
  settings.CallOnComplete(listener, "onComplete");
  tweens.MoveBy(object, {1.0f, 2.0f, 0.0f}, settings);
  TweenSettings wrong;
  // A name that matches no operation shows up in the host's log, and the listener's count stays at
  // the one call from the first tween.
  wrong.CallOnComplete(listener, "NoSuchOperation");
  tweens.ScaleTo(object, glm::vec3(2.0f), wrong);

  host.RunFrames(4, kFrame);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_TRUE(host.log().Contains("has no operation 'NoSuchOperation'"));
}

TEST_F(Tweens, EndsWithoutCallbackWhenCancelledOrItsTargetIsDestroyed) {
  auto& image = object.AddComponent<Image>();
  GameObject& doomed = host.world().CreateObject("Doomed");
  // The returned handle is what Cancel and IsRunning use to find this tween.
  const auto cancelled = tweens.AlphaTo(image, 0.0f, Over(1.0f));
  tweens.MoveBy(doomed, {1.0f, 0.0f, 0.0f}, Over(1.0f));
  host.RunFrames(2, kFrame);
  tweens.Cancel(cancelled);
  host.world().Destroy(doomed);
  host.RunFrames(4, kFrame);
  EXPECT_FALSE(tweens.IsRunning(cancelled));
  // Cancelling freezes the value where it stood, half way at 0.5; it neither goes back to the
  // start nor jumps to the end.
  EXPECT_EQ(image.color.a, 0.5f);
  // Zero here also covers the tween whose object was destroyed: it has to be dropped, not kept
  // waiting for its target.
  EXPECT_EQ(tweens.runningCount(), 0u);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, NoDurationJumpsOnTheNextFrame) {
  // NaN compares false with every number, so a plain "duration <= 0" check would not catch it.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    completions = 0;
    object.transform().SetLocalPosition(glm::vec3(0.0f));
    tweens.MoveBy(object, {3.0f, 0.0f, 0.0f}, Over(duration));
    // Even with no duration the call itself moves nothing; the jump and the callback belong to the
    // next frame.
    EXPECT_EQ(object.transform().localPosition().x, 0.0f);
    host.RunFrames(1, kFrame);
    EXPECT_EQ(object.transform().localPosition().x, 3.0f);
    EXPECT_EQ(completions, 1);
  }
}

}  // namespace
}  // namespace ds::testing
