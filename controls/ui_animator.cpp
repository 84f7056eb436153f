/*
 * Drives a UI element from its start values to its end values through the host's tween service.
 * Enabling the component or the repeat timer starts the Animate sequence, which sets the start
 * values, waits out the delay and then launches the chosen tweens side by side. Two-stage effects
 * go on through callbacks given by name: the fade in leads to OnCompleteFade, the pop's way up to
 * popingEffect. Steps of the sequence run in separate Parts, so a missing component ends one step
 * and leaves the others.
 */
#include "controls/ui_animator.h"

#include <glm/vec3.hpp>

#include "platform/engine/host.h"
#include "platform/engine/missing_reference.h"
#include "platform/engine/world.h"
#include "platform/sdk/tween_service.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ds {

void UIAnimator::Describe(TypeBuilder<UIAnimator>& t) {
  t.Field("MoveInX", &UIAnimator::MoveInX)
      .Field("StartX", &UIAnimator::StartX)
      .Field("EndX", &UIAnimator::EndX)
      .Field("XEasy", &UIAnimator::XEasy)
      .Field("MoveInY", &UIAnimator::MoveInY)
      .Field("StartY", &UIAnimator::StartY)
      .Field("EndY", &UIAnimator::EndY)
      .Field("YEasy", &UIAnimator::YEasy)
      .Field("ScaleXY", &UIAnimator::ScaleXY)
      .Field("PopingEffect", &UIAnimator::PopingEffect)
      .Field("StartScale", &UIAnimator::StartScale)
      .Field("EndScale", &UIAnimator::EndScale)
      .Field("ScaleEase", &UIAnimator::ScaleEase)
      .Field("ScaleTime", &UIAnimator::ScaleTime)
      .Field("DoFade", &UIAnimator::DoFade)
      .Field("StartAlpha", &UIAnimator::StartAlpha)
      .Field("AlphaEase", &UIAnimator::AlphaEase)
      .Field("isImage", &UIAnimator::isImage)
      .Field("isText", &UIAnimator::isText)
      .Field("DoColorTween", &UIAnimator::DoColorTween)
      .Field("StartColor", &UIAnimator::StartColor)
      .Field("EndColor", &UIAnimator::EndColor)
      .Field("DoColorTime", &UIAnimator::DoColorTime)
      .Field("ColorEase", &UIAnimator::ColorEase)
      .Field("time", &UIAnimator::time)
      .Field("delay", &UIAnimator::delay)
      .Field("IgnoreTimescale", &UIAnimator::IgnoreTimescale)
      .Field("StartOnEnable", &UIAnimator::StartOnEnable)
      .Field("Repeating", &UIAnimator::Repeating)
      .Field("RepeatingTime", &UIAnimator::RepeatingTime)
      .Field("DisableOnComplete", &UIAnimator::DisableOnComplete)
      .Field("DisableObject", &UIAnimator::DisableObject)
      .Op("RepeatMethod", &UIAnimator::RepeatMethod)
      .Op("MoveXInOut", &UIAnimator::MoveXInOut)
      .Op("OnCompleteDisable", &UIAnimator::OnCompleteDisable)
      .Op("popingEffect", &UIAnimator::popingEffect)
      .Op("OnCompleteFade", &UIAnimator::OnCompleteFade);
}

void UIAnimator::OnEnabled() {
  // An absent component is no error at this point; Rect, Img and Txt throw only when a step needs
  // it.
  rect_ = gameObject().GetComponent<RectTransform>();
  image_ = gameObject().GetComponent<Image>();
  text_ = gameObject().GetComponent<Text>();
  if (StartOnEnable) StartSequence(Animate(), "Animate");
  // The first repeat comes one full interval after enabling: with 5 and StartOnEnable set, runs
  // start at 0, 5 and 10 seconds; without StartOnEnable the first is at 5.
  if (Repeating) InvokeRepeating("RepeatMethod", RepeatingTime, RepeatingTime);
}

// Tweens already handed over run to their end; what waits for its delay does not start.
void UIAnimator::OnDisabled() {
  StopAllSequences();
  CancelInvoke();
}

void UIAnimator::RepeatMethod() {
  StartSequence(Animate(), "Animate");
}

Sequence UIAnimator::Animate() {
  // Done before the wait, so the element holds its start look during the delay.
  PutAtStartState();
  // The delay is game time even for an animation on real time: a paused
  // game holds back what has not started.
  if (delay > 0.0f) co_await WaitSeconds(delay);
  StartEndAnimations();
}

void UIAnimator::PutAtStartState() {
  if (MoveInX || MoveInY) {
    Part([&] {
      glm::vec2& at = Rect().anchoredPosition;
      if (MoveInX) at.x = StartX;
      if (MoveInY) at.y = StartY;
    });
  }
  // Touches alpha alone. When an image is also recoloured, the next block replaces the whole
  // colour, so StartColor's alpha wins over StartAlpha.
  if (DoFade) Part([&] { Img().color.a = StartAlpha; });
  if (DoColorTween) {
    if (isImage) Part([&] { Img().color = StartColor; });
    if (isText) Part([&] { Txt().color = StartColor; });
  }
  if (ScaleXY) Part([&] { Rect().scale = glm::vec3(StartScale); });
}

void UIAnimator::StartEndAnimations() {
  TweenService& tweens = host().Service<TweenService>();
  // One tween moves both axes together, on YEasy; XEasy counts only for a slide along x alone.
  if (MoveInX && MoveInY) {
    Part([&] { tweens.AnchoredPositionTo(Rect(), {EndX, EndY}, Settings(time, YEasy)); });
  } else if (MoveInX) {
    Part([&] { tweens.AnchoredXTo(Rect(), EndX, Settings(time, XEasy)); });
  } else if (MoveInY) {
    Part([&] { tweens.AnchoredYTo(Rect(), EndY, Settings(time, YEasy)); });
  }
  if (DoFade) {
    Part([&] {
      // Half the time goes to each direction: with time 1, 0.5 seconds up to full alpha, then 0.5
      // seconds down to 0 in OnCompleteFade.
      TweenSettings fadeIn = Settings(time * 0.5f, AlphaEase);
      fadeIn.CallOnComplete(*this, "OnCompleteFade");
      tweens.AlphaTo(Img(), 1.0f, std::move(fadeIn));
    });
  }
  if (DoColorTween) {
    // Image and text are separate parts, so with both flags set a missing Image does not stop the
    // text's recolouring.
    if (isImage) Part([&] { tweens.ColorTo(Img(), EndColor, Settings(DoColorTime, ColorEase)); });
    if (isText) Part([&] { tweens.ColorTo(Txt(), EndColor, Settings(DoColorTime, ColorEase)); });
  }
  if (ScaleXY) {
    Part([&] {
      // A plain scale takes the full ScaleTime. A pop splits it: 0.5 gives 0.25 seconds up to
      // EndScale and 0.25 back to StartScale.
      if (!PopingEffect) {
        tweens.ScaleTo(Rect(), glm::vec3(EndScale), Settings(ScaleTime, ScaleEase));
        return;
      }
      TweenSettings up = Settings(ScaleTime * 0.5f, ScaleEase);
      up.CallOnComplete(*this, "popingEffect");
      tweens.ScaleTo(Rect(), glm::vec3(EndScale), std::move(up));
    });
  }
}

// Jumps to one end and slides to the other: with StartX -300 and EndX 0, true runs from -300 to 0
// and false from 0 to -300. It uses neither MoveInX nor the delay, and it runs outside Part, so a
// missing RectTransform throws to the caller.
void UIAnimator::MoveXInOut(bool status) {
  RectTransform& rect = Rect();
  rect.anchoredPosition.x = status ? StartX : EndX;
  host().Service<TweenService>().AnchoredXTo(rect, status ? EndX : StartX,
                                             Settings(time, Ease::Linear));
}

void UIAnimator::OnCompleteDisable() {
  // DisableObject is read only when the flag is set, so it may stay unassigned otherwise.
  if (DisableOnComplete) DisableObject->SetActive(false);
}

// The pop comes back down on the default curve, on the animation's clock.
void UIAnimator::popingEffect() {
  host().Service<TweenService>().ScaleTo(Rect(), glm::vec3(StartScale),
                                         Settings(ScaleTime * 0.5f, Ease::Linear));
}

// The fade back out runs on the service's defaults: linear, on game time.
void UIAnimator::OnCompleteFade() {
  TweenSettings fadeOut;
  fadeOut.duration = time * 0.5f;
  host().Service<TweenService>().AlphaTo(Img(), 0.0f, std::move(fadeOut));
}

TweenSettings UIAnimator::Settings(float duration, Ease ease) const {
  TweenSettings settings;
  settings.duration = duration;
  settings.ease = ease;
  // Tweens built here follow IgnoreTimescale; one built from bare TweenSettings, like the fade
  // out, does not.
  settings.realTime = IgnoreTimescale;
  return settings;
}

RectTransform& UIAnimator::Rect() {
  // Looks again when the cache is empty, which covers calls made before the first enabling and a
  // component added since.
  if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
  if (!rect_) ThrowMissing("'" + gameObject().Path() + "' has no RectTransform");
  return *rect_;
}

Image& UIAnimator::Img() {
  if (!image_) image_ = gameObject().GetComponent<Image>();
  if (!image_) ThrowMissing("'" + gameObject().Path() + "' has no Image");
  return *image_;
}

Text& UIAnimator::Txt() {
  if (!text_) text_ = gameObject().GetComponent<Text>();
  if (!text_) ThrowMissing("'" + gameObject().Path() + "' has no Text");
  return *text_;
}

template <class F>
void UIAnimator::Part(F&& part) {
  // Each part is guarded under the name "Animate", whichever step it belongs to.
  gameObject().world().Guarded(*this, "Animate", std::forward<F>(part));
}

}  // namespace ds
