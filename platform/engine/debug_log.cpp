/*
 * Stores each line in the order written and, with echo on, also prints it to stderr.
 */
#include "platform/engine/debug_log.h"

#include <cstdio>

namespace ds {

void DebugLog::Write(std::string_view line) {
  lines_.emplace_back(line);
  // A string_view need not end in a null, so the length is passed.
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool DebugLog::Contains(std::string_view fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace ds
