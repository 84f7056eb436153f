/*
 * Hands callers the host's local mediation service through the SDK interface.
 */
#include "platform/sdk/mediation_ads.h"

#include "platform/engine/host.h"
#include "platform/sdk/local_mediation_ads.h"

namespace ds {

MediationAds& MediationAds::Agent(Host& host) {
  return host.Service<LocalMediationAds>();
}

}  // namespace ds
