#pragma once

#include <cstdint>

namespace ds {

// The host's time. Game time follows the global time scale; real time does
// not. The host advances it on a virtual clock, so runs repeat exactly.
class Clock {
 public:
  // The scale game time runs at: 0 while the pause hold is on.
  float timeScale() const { return pauseHeld_ ? 0.0f : timeScale_; }
  // Negative and non-finite scales are refused (the scale stays as it was).
  // While the pause hold is on the scale written is kept for when it ends.
  void SetTimeScale(float scale);

  // The pause hold: while it is on the world stands still (time scale 0)
  // whatever writes the time scale meanwhile, a slow motion easing or the
  // kill camera's flight; when it ends the last scale written comes back.
  // One hold, not a count: taking it twice needs one release.
  void SetPauseHold(bool held) { pauseHeld_ = held; }
  bool pauseHeld() const { return pauseHeld_; }
  // The scale written, which the pause hold hides while it is on.
  float timeScaleUnderHold() const { return timeScale_; }

  // The frame's scaled time step; inside physics-step, trigger and collision
  // callbacks it reads as the physics step's length.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The frame's step at the time scale as it stands now, not as the frame
  // began: whatever eases the time scale steps by this, so a pause (0) set
  // earlier in the same frame gives a step of 0 and stays a pause.
  float deltaTimeAtCurrentScale() const;
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  double time() const { return inPhysicsStep_ ? fixedTime() : time_; }
  double realtime() const { return realtime_; }
  std::int64_t frameCount() const { return frameCount_; }

  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds);
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds);
  double fixedTime() const { return fixedTimeBase_ + fixedSteps_ * double(fixedDeltaTime_); }

  // Starts a frame that took `realSeconds` of real time.
  void BeginFrame(float realSeconds);
  // True while another physics step fits into the game time of this frame;
  // advances the physics time by one step when it does.
  bool NextPhysicsStep();
  void SetInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

 private:
  float timeScale_ = 1.0f;
  bool pauseHeld_ = false;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float smoothDeltaTime_ = 0.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  float fixedDeltaTime_ = 0.02f;
  double time_ = 0.0;
  double realtime_ = 0.0;
  std::int64_t frameCount_ = 0;
  // Physics time is counted in whole steps so that 0.02 s steps never drift.
  double fixedTimeBase_ = 0.0;
  std::int64_t fixedSteps_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace ds
