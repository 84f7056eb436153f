/*
 * Hands a relative move to the tween service on the first frame and names onComplete as its
 * callback, which destroys the root object.
 */
#include "controls/textanim.h"

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/sdk/tween_service.h"

namespace ds {

void textanim::Describe(TypeBuilder<textanim>& t) {
  t.Field("xValue", &textanim::xValue)
      .Field("yValue", &textanim::yValue)
      .Op("onComplete", &textanim::onComplete);
}

void textanim::OnFirstFrame() {
  TweenSettings drift;
  drift.duration = kDriftSeconds;
  drift.CallOnComplete(*this, "onComplete");
  host().Service<TweenService>().MoveBy(gameObject(), {xValue, yValue, 0.0f}, std::move(drift));
}

void textanim::onComplete() {
  // Root, not the object itself: whatever else hangs under the same root goes too.
  host().world().Destroy(*gameObject().Root());
}

}  // namespace ds
