/*
 * Builds both input sources on the same host.
 */
#include "platform/fps/touch_input.h"

namespace ds {

TouchInput::TouchInput(Host& host) : touch_(host), device_(host) {}

}  // namespace ds
