/*
 * Compares two RGBA pictures pixel by pixel, counts the pixels that stray beyond the tolerance and
 * paints them into a third picture for a person to look at.
 */
#include "tests/window/render/picture_compare.h"

#include <cstdlib>

namespace ds::testing {

PictureDifference Compare(const Picture& actual, const Picture& reference,
                          const PictureTolerance& tolerance) {
  PictureDifference result;
  // The byte counts must agree too, because the loop reads the reference at the actual picture's
  // offsets. On a mismatch `share` keeps its default of 1.0 and `diff` stays empty.
  result.sameSize = actual.size == reference.size && actual.rgba.size() == reference.rgba.size();
  if (!result.sameSize) return result;
  result.diff.size = actual.size;
  result.diff.rgba.resize(actual.rgba.size());
  for (std::size_t p = 0; p + 3 < actual.rgba.size(); p += 4) {
    bool differs = false;
    // Alpha is left out: only red, green and blue decide.
    for (std::size_t c = 0; c < 3; ++c) {
      differs |= std::abs(int(actual.rgba[p + c]) - int(reference.rgba[p + c])) > tolerance.channel;
    }
    result.differing += differs;
    for (std::size_t c = 0; c < 3; ++c) {
      // A differing pixel becomes pure red, another keeps a quarter of its brightness: 200 turns
      // into 50.
      result.diff.rgba[p + c] = differs ? (c == 0 ? 255 : 0) : actual.rgba[p + c] / 4;
    }
    result.diff.rgba[p + 3] = 255;
  }
  const double pixels = double(actual.size.x) * double(actual.size.y);
  result.share = pixels > 0 ? double(result.differing) / pixels : 0.0;
  return result;
}

}  // namespace ds::testing
