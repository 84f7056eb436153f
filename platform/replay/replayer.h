#pragma once

#include <filesystem>
#include <ostream>

namespace ds {

struct Recording;

// Plays a recording back on a fresh headless host and says whether the run
// came out the same: the recording's format and content hash are checked
// first, then every frame's checksum; at the end it prints the store and the
// debug log's hash.
class Replayer {
 public:
  Replayer(std::filesystem::path contentDir, std::ostream& out)
      : contentDir_(std::move(contentDir)), out_(out) {}

  // The exit code: 0 when the replay matches, kExitFailed when it departs,
  // kExitBadInput when the file cannot be replayed here at all.
  int Replay(const std::filesystem::path& file);
  int Play(const Recording& recording, const std::string& file);

 private:
  std::filesystem::path contentDir_;
  std::ostream& out_;
};

}  // namespace ds
