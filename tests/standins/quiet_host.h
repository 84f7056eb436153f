#pragma once

#include <filesystem>

#include "platform/engine/host.h"

namespace ds::testing {

// Host options for a test: the log is kept but not echoed to stderr.
inline HostOptions QuietOptions(std::filesystem::path content = {}) {
  HostOptions options;
  options.contentDir = std::move(content);
  options.echoLog = false;
  return options;
}

}  // namespace ds::testing
