#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace ds {

class Collider;
struct ColliderEntry;

// Which colliders may touch: the 32-layer matrix and pairs told to ignore
// each other.
class CollisionFilter {
 public:
  CollisionFilter() { rows_.fill(0xFFFFFFFFu); }

  void IgnoreLayers(int a, int b, bool ignore);
  bool LayersIgnored(int a, int b) const { return (rows_[Clamp(a)] & (1u << Clamp(b))) == 0; }
  // The layers that some layer in `layers` may touch.
  std::uint32_t Touchable(std::uint32_t layers) const;

  void IgnorePair(const Collider& a, const Collider& b, bool ignore);
  void Forget(const Collider& c);
  bool Allows(const ColliderEntry& a, const ColliderEntry& b) const;

 private:
  static int Clamp(int layer) { return layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
  static std::pair<const Collider*, const Collider*> Key(const Collider& a, const Collider& b);

  std::array<std::uint32_t, 32> rows_;
  std::set<std::pair<const Collider*, const Collider*>> ignoredPairs_;
};

}  // namespace ds
