#pragma once

#include <string_view>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"
#include "platform/engine/type_builder.h"
#include "platform/sdk/easing.h"
#include "platform/sdk/tween_settings.h"

namespace ds {

class Image;
class RectTransform;
class Text;

// Animates a UI element whenever it is enabled: puts it at its start state
// (position, alpha, colour, scale), waits `delay` seconds of game time, then
// slides, scales (or pops), fades in and out and recolours it to its end
// state, on real time while `IgnoreTimescale` is set. Switching it off and on
// replays the animation; `Repeating` replays it every `RepeatingTime`
// seconds. Disabling it stops what has not started yet; tweens already under
// way run to their end.
class UIAnimator : public Component {
 public:
  static constexpr std::string_view kTypeName = "UIAnimator";
  static void Describe(TypeBuilder<UIAnimator>& t);

  void OnEnabled() override;
  void OnDisabled() override;

  void RepeatMethod();
  void MoveXInOut(bool status);
  void OnCompleteDisable();
  // Completion callbacks of the pop's way up and of the fade in.
  void popingEffect();
  void OnCompleteFade();

  bool MoveInX = false;
  float StartX = 0.0f;
  float EndX = 0.0f;
  Ease XEasy = Ease::Linear;
  bool MoveInY = false;
  float StartY = 0.0f;
  float EndY = 0.0f;
  Ease YEasy = Ease::Linear;
  bool ScaleXY = false;
  bool PopingEffect = false;
  float StartScale = 0.0f;
  float EndScale = 1.0f;
  Ease ScaleEase = Ease::InOutBounce;
  float ScaleTime = 0.5f;
  bool DoFade = false;
  float StartAlpha = 0.0f;
  Ease AlphaEase = Ease::Linear;
  bool isImage = true;
  bool isText = false;
  bool DoColorTween = false;
  Color StartColor{1.0f, 1.0f, 1.0f, 0.0f};
  Color EndColor{1.0f, 1.0f, 1.0f, 1.0f};
  float DoColorTime = 1.0f;
  Ease ColorEase = Ease::Linear;
  float time = 1.0f;   // seconds of the slides; the fade in and out take half each
  float delay = 0.0f;  // seconds of game time before the animations
  bool IgnoreTimescale = true;
  bool StartOnEnable = true;
  bool Repeating = false;
  float RepeatingTime = 5.0f;
  bool DisableOnComplete = false;
  ObjectRef DisableObject;

 private:
  Sequence Animate();
  void PutAtStartState();
  void StartEndAnimations();
  // Duration, curve and clock of one end animation.
  TweenSettings Settings(float duration, Ease ease) const;
  // The element's parts, cached when it is enabled; a missing one stops
  // only the part of the animation that needs it.
  RectTransform& Rect();
  Image& Img();
  Text& Txt();
  // Runs one part of the animation: a missing image or text stops that part.
  template <class F>
  void Part(F&& part);

  Ref<RectTransform> rect_;
  Ref<Image> image_;
  Ref<Text> text_;
};

}  // namespace ds
