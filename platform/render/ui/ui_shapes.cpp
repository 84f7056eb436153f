/*
 * Picks a quad style from words found anywhere in a sprite's name; the first matching group wins,
 * so a name holding both "ring" and "coin" is a ring.
 */
#include "platform/render/ui/ui_shapes.h"

#include <algorithm>
#include <array>

namespace ds {

namespace {

bool Names(std::string_view sprite, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return sprite.find(word) != sprite.npos; });
}

}  // namespace

QuadStyle SpriteStyle(std::string_view sprite, glm::vec2 size) {
  QuadStyle style;
  if (Names(sprite, {"ring"})) {
    style.shape = QuadShape::kRing;
  } else if (Names(sprite, {"stick", "coin", "medal"})) {
    style.shape = QuadShape::kEllipse;
  } else if (Names(sprite, {"button", "dialog", "panel", "card", "badge", "tab", "frame", "banner",
                            "offer"})) {
    // A 400 x 100 panel gets min(18, 16) = 16 pixels, a 1000 x 50 one min(9, 40) = 9.
    style.cornerRadius =
        std::min(std::min(size.x, size.y) * 0.18f, std::max(size.x, size.y) * 0.04f);
  }
  return style;
}

}  // namespace ds
