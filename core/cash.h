#pragma once

#include "platform/store/persistent_store.h"

namespace ds {

// The player's money ("Cash"). Rewards and prices are scene data, so sums
// saturate at the int range rather than wrap.
class Cash {
 public:
  static int Of(const PersistentStore& store);
  // Adds `amount` (negative to take away); returns the new balance.
  static int Add(PersistentStore& store, int amount);
  // Pays `price` when the balance covers it; otherwise changes nothing.
  static bool Spend(PersistentStore& store, int price);
};

}  // namespace ds
