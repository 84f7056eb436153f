#pragma once

#include <cstdint>
#include <vector>

namespace ds {

// A weak handle: an index into the process-wide life table plus the generation
// the slot had when the thing was made. Generation 0 is never alive, so a
// default handle reads as "never set".
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool operator==(const Handle&) const = default;
};

// Knows which objects and components are still alive. Everything runs on the
// frame loop's thread, so one table serves every host in the process.
class LifeTable {
 public:
  static LifeTable& Get();

  Handle Allocate();
  void Release(Handle handle);
  bool IsAlive(Handle handle) const {
    return handle.generation != 0 && handle.index < generations_.size() &&
           generations_[handle.index] == handle.generation;
  }

 private:
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_;
};

}  // namespace ds
