/*
 * Returns the version text that the DS_BUILD_VERSION macro holds.
 */
#include "platform/replay/build_version.h"

namespace ds {

std::string_view BuildVersion() {
  return DS_BUILD_VERSION;
}

}  // namespace ds
