#include "controls/fading.h"

#include "platform/engine/host.h"
#include "platform/engine/object.h"
#include "platform/sdk/tween_service.h"
#include "platform/sdk/tween_settings.h"
#include "platform/ui/image.h"

namespace ds {

void Fading::Describe(TypeBuilder<Fading>& t) {
  t.Field("fadeInTime", &Fading::fadeInTime)
      .Op("SetFadeinTime", &Fading::SetFadeinTime)
      .Op("DisableFadingImg", &Fading::DisableFadingImg);
}

// The object is hidden on game time: a paused game keeps the faded image
// (invisible by then) until play goes on. Shown again before that, the fade
// starts over and the earlier hide is dropped, so it cannot cut the new fade
// short.
void Fading::OnEnabled() {
  auto& tweens = host().Service<TweenService>();
  tweens.Cancel(fadeTween_);
  CancelInvoke("DisableFadingImg");
  if (Image* image = gameObject().GetComponent<Image>()) {
    TweenSettings fade;
    fade.duration = fadeInTime;
    fade.realTime = true;
    fadeTween_ = tweens.AlphaTo(*image, 0.0f, fade);
  }
  Invoke("DisableFadingImg", fadeInTime);
}

void Fading::SetFadeinTime(float seconds) {
  fadeInTime = seconds;
}

void Fading::DisableFadingImg() {
  gameObject().SetActive(false);
}

}  // namespace ds
