#include "mission/mission_clock.h"

#include <cmath>
#include <cstdio>

namespace ds {

std::string ClockText(float secondsLeft) {
  // On the frame the clock runs out the remaining time is a little below zero.
  const double secs = std::isfinite(secondsLeft) && secondsLeft > 0.0f ? secondsLeft : 0.0;
  double minutes = std::floor(secs / 60.0);
  double seconds = std::nearbyint(std::fmod(secs, 60.0));  // the default mode: halves to even
  if (seconds >= 60.0) {
    minutes += 1.0;
    seconds = 0.0;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02.0f : %02.0f", minutes, seconds);
  return text;
}

}  // namespace ds
