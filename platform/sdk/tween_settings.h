#pragma once

#include <functional>
#include <string>

#include "platform/sdk/easing.h"

namespace ds {

class Component;

// How one tween runs. By default a tween is linear, on game time, with no
// callback.
struct TweenSettings {
  float duration = 1.0f;  // seconds; 0 or less (or NaN) jumps on the next frame
  Ease ease = Ease::Linear;
  bool realTime = false;  // true: keeps running while the time scale is 0
  std::function<void()> onComplete;

  // The completion callback of scene data: run the operation `operation`
  // (no arguments) of `target`, if the target still lives by then.
  TweenSettings& CallOnComplete(Component& target, std::string operation);
};

}  // namespace ds
