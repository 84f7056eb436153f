#pragma once

#include <stdexcept>
#include <string>

namespace ds {

// Thrown when a callback uses a reference that is not there (never set,
// destroyed, or an index past the end of an array). The host catches it around
// every callback, logs one line and goes on with the next callback, so a
// missing scene reference stops only the step that needs it.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissing(std::string what);

}  // namespace ds
