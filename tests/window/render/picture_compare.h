#pragma once

#include <string>

#include "platform/window/png_file.h"

namespace ds::testing {

// How far a screenshot may stray from its reference: software OpenGL on
// another machine may round a few edge pixels the other way.
struct PictureTolerance {
  int channel = 24;               // a pixel differs when a channel is off by more
  double differingShare = 0.005;  // of all pixels
};

struct PictureDifference {
  bool sameSize = false;
  long differing = 0;
  double share = 1.0;
  Picture diff;  // differing pixels red over a dimmed copy of the actual
};

PictureDifference Compare(const Picture& actual, const Picture& reference,
                          const PictureTolerance& tolerance);

}  // namespace ds::testing
