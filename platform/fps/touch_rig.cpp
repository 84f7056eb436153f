#include "platform/fps/touch_rig.h"

#include "platform/engine/host.h"
#include "platform/fps/touch_input.h"

namespace ds {

TouchRig::~TouchRig() {
  if (shownOn_) shownOn_->RigHidden();
}

void TouchRig::OnEnabled() {
  if (shownOn_) return;
  shownOn_ = &host().Service<TouchInput>();
  shownOn_->RigShown();
}

void TouchRig::OnDisabled() {
  if (!shownOn_) return;
  shownOn_->RigHidden();
  shownOn_ = nullptr;
}

}  // namespace ds
