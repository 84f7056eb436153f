#include "platform/engine/handle.h"

namespace ds {

LifeTable& LifeTable::Get() {
  static LifeTable table;
  return table;
}

Handle LifeTable::Allocate() {
  if (!free_.empty()) {
    std::uint32_t index = free_.back();
    free_.pop_back();
    return {index, generations_[index]};
  }
  generations_.push_back(1);
  return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
}

void LifeTable::Release(Handle handle) {
  if (!IsAlive(handle)) return;
  // Skip generation 0 on wrap-around so a stale handle never comes back alive
  // as "never set".
  std::uint32_t& generation = generations_[handle.index];
  generation = generation == UINT32_MAX ? 1 : generation + 1;
  free_.push_back(handle.index);
}

}  // namespace ds
