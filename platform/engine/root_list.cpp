/*
 * Owns the root objects in slots, with an index from object to slot. Take empties a slot and
 * counts a hole; Compact closes the holes and renumbers the index.
 */
#include "platform/engine/root_list.h"

#include "platform/engine/object.h"

namespace ds {

void RootList::Add(std::unique_ptr<GameObject> root) {
  // Recorded before the push, while size() is still the new slot's position and `root` is not yet
  // moved from.
  index_[root.get()] = slots_.size();
  slots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> RootList::Take(const GameObject& root) {
  auto it = index_.find(&root);
  if (it == index_.end()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(slots_[it->second]);
  index_.erase(it);
  ++holes_;
  // Closing the holes once they outnumber the roots keeps every take O(1)
  // on average.
  if (holes_ > size()) Compact();
  return taken;
}

void RootList::Clear() {
  slots_.clear();
  index_.clear();
  holes_ = 0;
}

// Positions count roots, not slots, so holes must go first.
GameObject* RootList::At(std::size_t i) {
  if (holes_ != 0) Compact();
  return i < slots_.size() ? slots_[i].get() : nullptr;
}

void RootList::Compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) continue;
    index_[slots_[i].get()] = out;
    if (i != out) slots_[out] = std::move(slots_[i]);
    ++out;
  }
  slots_.resize(out);
  holes_ = 0;
}

}  // namespace ds
