/*
 * Answers whether two colliders may touch, from a symmetric bit matrix of layers and a set of
 * ignored pairs, either of which can forbid the contact.
 */
#include "platform/physics/collision_filter.h"

#include <algorithm>

#include "platform/physics/collider_entry.h"

namespace ds {

void CollisionFilter::IgnoreLayers(int a, int b, bool ignore) {
  a = Clamp(a);
  b = Clamp(b);
  // Both halves change together, so LayersIgnored needs to read just one: ignoring 3 and 5 clears
  // bit 5 of row 3 and bit 3 of row 5.
  if (ignore) {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  } else {
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  }
}

std::uint32_t CollisionFilter::Touchable(std::uint32_t layers) const {
  std::uint32_t touchable = 0;
  for (int layer = 0; layer < 32; ++layer) {
    if (layers & (1u << layer)) touchable |= rows_[layer];
  }
  return touchable;
}

std::pair<const Collider*, const Collider*> CollisionFilter::Key(const Collider& a,
                                                                 const Collider& b) {
  // Ordering the addresses makes (a, b) and (b, a) one key.
  return std::minmax(&a, &b);
}

void CollisionFilter::IgnorePair(const Collider& a, const Collider& b, bool ignore) {
  if (ignore) {
    ignoredPairs_.insert(Key(a, b));
  } else {
    ignoredPairs_.erase(Key(a, b));
  }
}

// Pairs are held by address, so one left behind would apply to a later collider allocated at the
// same place.
void CollisionFilter::Forget(const Collider& c) {
  std::erase_if(ignoredPairs_, [&](const auto& p) { return p.first == &c || p.second == &c; });
}

bool CollisionFilter::Allows(const ColliderEntry& a, const ColliderEntry& b) const {
  if (LayersIgnored(a.layer, b.layer)) return false;
  return ignoredPairs_.empty() || !ignoredPairs_.contains(Key(*a.collider, *b.collider));
}

}  // namespace ds
