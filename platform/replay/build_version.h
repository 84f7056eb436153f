#pragma once

#include <string_view>

namespace ds {

// The version of this build, as `duststrike --version` prints it.
std::string_view BuildVersion();

}  // namespace ds
