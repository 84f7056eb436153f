/*
 * Animates an image's fill while the component is live: enabling it starts a tween through the
 * host's tween service, and disabling it cancels that tween by its stored id.
 */
#include "platform/sdk/fill_tween.h"

#include "platform/engine/host.h"
#include "platform/sdk/tween_service.h"
#include "platform/ui/image.h"

namespace ds {

void FillTween::Describe(TypeBuilder<FillTween>& t) {
  t.Field("image", &FillTween::image)
      .Field("from", &FillTween::from)
      .Field("to", &FillTween::to)
      .Field("duration", &FillTween::duration)
      .Field("ease", &FillTween::ease)
      .Field("realTime", &FillTween::realTime);
}

void FillTween::OnEnabled() {
  Image& bar = *image;  // an unset image logs one line and animates nothing
  // FillTo is given only the target, so the start value must be set first.
  bar.SetFillAmount(from);
  TweenSettings settings;
  settings.duration = duration;
  settings.ease = ease;
  settings.realTime = realTime;
  tween_ = host().Service<TweenService>().FillTo(bar, to, settings);
}

void FillTween::OnDisabled() {
  host().Service<TweenService>().Cancel(tween_);
}

}  // namespace ds
