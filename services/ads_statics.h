#pragma once

#include "platform/engine/host.h"
#include "platform/engine/ref.h"

namespace ds {

class AdsController;

// AdsController's static Instance. It lives with the host rather than the
// process, so every host starts without one, as a fresh program start does.
// The reference is weak: it empties if its controller is ever destroyed.
class AdsStatics : public HostService {
 public:
  explicit AdsStatics(Host& /*host*/) {}

  static AdsStatics& Of(Host& host) { return host.Service<AdsStatics>(); }

  Ref<AdsController> Instance;
};

}  // namespace ds
