#include "platform/fps/body_remover.h"

#include "platform/engine/host.h"

namespace ds {

void BodyRemover::Describe(TypeBuilder<BodyRemover>& t) {
  t.Field("on", &BodyRemover::on)
      .Field("bodyStayTime", &BodyRemover::bodyStayTime)
      .Op("On", &BodyRemover::On)
      .Op("Off", &BodyRemover::Off);
}

void BodyRemover::On(float stayTime) {
  on = true;
  bodyStayTime = stayTime;
  switchedOnAt_ = time().time();
}

// A body placed already switched on counts from its arrival.
void BodyRemover::OnCreated() {
  switchedOnAt_ = time().time();
}

// Counted every frame rather than scheduled, so switching off at any time
// cancels the removal.
void BodyRemover::OnFrame() {
  if (!on || time().time() - switchedOnAt_ < bodyStayTime) return;
  on = false;
  gameObject().world().Destroy(gameObject());
}

}  // namespace ds
