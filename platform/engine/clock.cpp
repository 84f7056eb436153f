#include "platform/engine/clock.h"

#include <algorithm>
#include <cmath>

namespace ds {

void Clock::SetTimeScale(float scale) {
  if (std::isfinite(scale) && scale >= 0.0f) timeScale_ = scale;
}

float Clock::deltaTimeAtCurrentScale() const {
  return std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale();
}

void Clock::SetMaximumDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) maximumDeltaTime_ = seconds;
}

void Clock::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) return;
  fixedTimeBase_ = fixedTime();
  fixedSteps_ = 0;
  fixedDeltaTime_ = seconds;
}

void Clock::BeginFrame(float realSeconds) {
  realSeconds = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0f;
  unscaledDeltaTime_ = realSeconds;
  // A long hitch is clamped so that the game does not leap ahead.
  deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale();
  time_ += deltaTime_;
  realtime_ += realSeconds;
  ++frameCount_;
  // The smoothed step follows the scaled step with a short memory.
  smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ * 0.8f + deltaTime_ * 0.2f;
}

bool Clock::NextPhysicsStep() {
  // A small tolerance keeps 50 steps inside one game second at 0.02 s a step.
  double next = fixedTimeBase_ + double(fixedSteps_ + 1) * double(fixedDeltaTime_);
  if (next > time_ + 1e-9) return false;
  ++fixedSteps_;
  return true;
}

}  // namespace ds
