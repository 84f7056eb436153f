#pragma once

#include <string_view>

#include "platform/render/ui/quad_batch.h"

namespace ds {

// The shape an Image's sprite stands for, by its name: round sticks,
// rings, coins and medals, rounded buttons, dialogs and cards, plain
// rectangles for the rest (bars, backdrops, the letterbox). `size` is the
// image's on-screen size in pixels.
QuadStyle SpriteStyle(std::string_view sprite, glm::vec2 size);

}  // namespace ds
