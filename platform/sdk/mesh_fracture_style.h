#pragma once

#include <array>

#include "platform/engine/codec.h"

namespace ds {

// How an object is cut. Random: any piece may be cut across any axis, at any
// point between a fifth and four fifths, so pieces differ widely. Rectangular
// random: the biggest piece is always cut across its longest side near the
// middle, which gives brick-like pieces of similar size.
enum class MeshFractureStyle { Random, RectangularRandom };

template <>
struct EnumNames<MeshFractureStyle> {
  static constexpr std::array names{"Random", "RectangularRandom"};
};

}  // namespace ds
