#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/replay/recording.h"

namespace ds {

// Reads a recording's text and checks every line of it before anything
// plays: a truncated or garbled file is refused with the line at fault.
class RecordingReader {
 public:
  struct Problem {
    int line = 0;  // from 1
    std::string message;
    // The first line names another format: the rest was not read.
    bool otherFormat = false;
    int format = 0;
  };

  static std::optional<Recording> Read(std::string_view text, Problem& problem);
  // Why the words are no event a replay can play, or nothing.
  static std::optional<std::string> CheckEvent(const std::vector<std::string>& words);
};

}  // namespace ds
