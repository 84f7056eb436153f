#pragma once

#include <cmath>

#include "platform/engine/host.h"
#include "platform/sdk/ad_network.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {

// Frames of 1/8 s with delays in eighths, so arrival times are exact.
inline constexpr float kFrame = 0.125f;

inline AdDelays TestDelays() {
  AdDelays d;
  d.init = 0.5f;
  d.load = 1.0f;
  d.open = 0.25f;
  d.video = 3.0f;
  d.skip = 1.0f;
  d.interstitial = 2.0f;
  d.banner = 0.5f;
  return d;
}

// A quiet host whose ad network answers on the test delays.
class SdkTestHost {
 protected:
  SdkTestHost() { network.SetDelays(TestDelays()); }

  void RunRealSeconds(double seconds) {
    host.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
  }
  double now() const { return host.clock().realtime(); }

  Host host{QuietOptions()};
  AdNetwork& network = host.Service<AdNetwork>();
};

}  // namespace ds::testing
