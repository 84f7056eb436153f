// Recordings read back for a replay: a file is either read whole or refused
// with the line at fault (within the file), never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/replay/recording_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ds::RecordingReader::Problem problem;
  const auto recording = ds::RecordingReader::Read(text, problem);
  if (!recording && problem.message.empty()) __builtin_trap();  // refused without a reason
  return 0;
}
