#include "core/cash.h"

#include <limits>

#include "core/save_keys.h"

namespace ds {

int Cash::Of(const PersistentStore& store) {
  return Get(store, keys::Cash);
}

int Cash::Add(PersistentStore& store, int amount) {
  return ds::Add(store, keys::Cash, amount);
}

bool Cash::Spend(PersistentStore& store, int price) {
  if (Of(store) < price) return false;
  // The lowest int has no negation: take it away in two steps.
  if (price == std::numeric_limits<int>::min()) {
    Add(store, std::numeric_limits<int>::max());
    Add(store, 1);
  } else {
    Add(store, -price);
  }
  return true;
}

}  // namespace ds
