#pragma once

#include <string>

namespace ds {

// The mission clock as the HUD shows it: "02 : 05" for 125.4 seconds.
// Seconds round to the nearest whole one, halves to even; time past zero
// shows "00 : 00" rather than a minus sign.
std::string ClockText(float secondsLeft);

}  // namespace ds
