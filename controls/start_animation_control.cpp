/*
 * Raises the start event on the first frame and sets two timers: one raises the delay event, the
 * other deactivates the object. Hiding the object ends in OnDisabled, which drops both timers and
 * raises the end event unless a destroy is under way.
 */
#include "controls/start_animation_control.h"

namespace ds {

void StartAnimationControl::Describe(TypeBuilder<StartAnimationControl>& t) {
  t.Field("Anim_lifetime", &StartAnimationControl::Anim_lifetime)
      .Field("Delay_Time", &StartAnimationControl::Delay_Time)
      .Field("OnAnimEnableFunc", &StartAnimationControl::OnAnimEnableFunc)
      .Field("AfterDelay", &StartAnimationControl::AfterDelay)
      .Field("OnAnimDisableFunc", &StartAnimationControl::OnAnimDisableFunc)
      .Op("DelayCall", &StartAnimationControl::DelayCall)
      .Op("DisableAnimFunc", &StartAnimationControl::DisableAnimFunc);
}

void StartAnimationControl::OnFirstFrame() {
  OnAnimEnableFunc.Raise();
  Invoke("DisableAnimFunc", Anim_lifetime);
  // With Delay_Time 5 and Anim_lifetime 3 the object is hidden first, and OnDisabled cancels this
  // call, so AfterDelay is not raised.
  Invoke("DelayCall", Delay_Time);
}

void StartAnimationControl::OnDisabled() {
  CancelInvoke();
  if (IsBeingDestroyed(gameObject())) return;
  OnAnimDisableFunc.Raise();
}

void StartAnimationControl::DelayCall() {
  AfterDelay.Raise();
}

void StartAnimationControl::DisableAnimFunc() {
  gameObject().SetActive(false);
}

bool IsBeingDestroyed(const GameObject& object) {
  // The mark may sit on a parent alone, so the walk goes up to the root.
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->isPendingDestroy()) return true;
  }
  return false;
}

}  // namespace ds
