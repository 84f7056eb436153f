#pragma once

#include <string>

#include "platform/replay/recording.h"

namespace ds {

// A recording as text: the header, one line per frame that has inputs, and
// runs of quiet frames of one time step on one line.
class RecordingWriter {
 public:
  static std::string Write(const Recording& recording);
  // The checksum's parts that differ from `previous` (all for the first).
  static std::string ChecksumWord(const WorldChecksum& checksum, const WorldChecksum* previous);
};

}  // namespace ds
