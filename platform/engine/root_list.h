#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ds {

class GameObject;

// The world's root objects in order. Taking a root out leaves a hole that
// is closed later, so destroying many roots (a scene unload) costs linear
// time instead of one shift of the whole list per root.
class RootList {
 public:
  RootList() = default;
  RootList(const RootList&) = delete;
  RootList& operator=(const RootList&) = delete;

  void Add(std::unique_ptr<GameObject> root);
  // Hands the root back to the caller; it is no longer in the list.
  std::unique_ptr<GameObject> Take(const GameObject& root);
  void Clear();

  std::size_t size() const { return slots_.size() - holes_; }
  // The i-th root in order (closes the holes first).
  GameObject* At(std::size_t i);

  // Visits the roots in order while `visit` returns true. The visitor must
  // not add or take roots.
  template <class F>
  bool Each(F&& visit) const {
    for (const auto& slot : slots_) {
      if (slot && !visit(*slot)) return false;
    }
    return true;
  }

 private:
  void Compact();

  std::vector<std::unique_ptr<GameObject>> slots_;
  std::unordered_map<const GameObject*, std::size_t> index_;
  std::size_t holes_ = 0;
};

}  // namespace ds
