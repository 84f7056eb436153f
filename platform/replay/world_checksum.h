#pragma once

#include <cstdint>
#include <string>

namespace ds {

class Host;

// A small checksum of the world after a frame, in parts so that a replay can
// say what differs: where the objects stand (positions and rotations), which
// are active, the time scale and how many lines the debug log has.
struct WorldChecksum {
  std::uint32_t placement = 0;
  std::uint32_t active = 0;
  float timeScale = 1.0f;
  std::int64_t logLines = 0;

  static WorldChecksum Of(Host& host);
  bool operator==(const WorldChecksum&) const = default;
  // What differs from `recorded`, in words; empty when nothing does.
  std::string Differences(const WorldChecksum& recorded, Host& host) const;
};

}  // namespace ds
