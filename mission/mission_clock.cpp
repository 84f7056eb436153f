#include "mission/mission_clock.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ds {

namespace {

// At least two digits, as the HUD shows them ("05", "100").
char* Padded(char* at, char* end, std::uint64_t value) {
  if (value < 10) *at++ = '0';
  return std::to_chars(at, end, value).ptr;
}

}  // namespace

std::string ClockText(float secondsLeft) {
  // On the frame the clock runs out the remaining time is a little below zero.
  const double secs = std::isfinite(secondsLeft) && secondsLeft > 0.0f ? secondsLeft : 0.0;
  double minutes = std::floor(secs / 60.0);
  double seconds = std::nearbyint(std::fmod(secs, 60.0));  // the default mode: halves to even
  if (seconds >= 60.0) {
    minutes += 1.0;
    seconds = 0.0;
  }
  char text[64];
  // The HUD asks every frame: whole numbers are written directly, and only a
  // clock too long for them goes through the formatter.
  if (minutes >= 1e15) {
    std::snprintf(text, sizeof text, "%02.0f : %02.0f", minutes, seconds);
    return text;
  }
  char* end = text + sizeof text;
  char* at = Padded(text, end, std::uint64_t(minutes));
  for (char c : {' ', ':', ' '}) *at++ = c;
  at = Padded(at, end, std::uint64_t(seconds));
  return {text, at};
}

}  // namespace ds
