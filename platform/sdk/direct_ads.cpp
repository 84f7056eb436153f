/*
 * Returns the host's LocalDirectAds service through the interface the game calls.
 */
#include "platform/sdk/direct_ads.h"

#include "platform/engine/host.h"
#include "platform/sdk/local_direct_ads.h"

namespace ds {

DirectAds& DirectAds::Get(Host& host) {
  return host.Service<LocalDirectAds>();
}

}  // namespace ds
