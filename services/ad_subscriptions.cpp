/*
 * Runs the stored unsubscribe calls, then drops them, so clearing twice does no harm.
 */
#include "services/ad_subscriptions.h"

namespace ds {

void AdSubscriptions::Clear() {
  for (auto& unsubscribe : unsubscribes_) unsubscribe();
  unsubscribes_.clear();
}

}  // namespace ds
