#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/ui/glyph_atlas.h"
#include "platform/render/ui/quad_batch.h"

namespace ds {

// Lays texts out in their rectangles, wrapped at spaces, each line centred
// and the block centred, and adds their glyphs to a batch. A layout is kept
// while its text, rectangle and size stay the same, so an unchanged HUD
// measures nothing from frame to frame.
class TextPainter {
 public:
  explicit TextPainter(GlyphAtlas& atlas) : atlas_(atlas) {}

  // `pixels` is the font size; 0 picks the largest that fits the rectangle,
  // up to `largest` pixels (0: no limit). A rectangle of no width does not
  // wrap: the text centres on its point.
  void Paint(QuadBatch& batch, const std::string& text, const ScreenRect& rect, float pixels,
             glm::vec4 color, float largest = 0.0f);

 private:
  struct Line {
    std::u32string glyphs;
    float width = 0.0f;  // at the face's size
  };
  struct Layout {
    int facePixels = 0;
    float scale = 1.0f;  // from the face's size to the size drawn
    std::vector<Line> lines;
  };

  Layout Arrange(const std::string& text, glm::vec2 box, float pixels, float largest);
  // `brokeWord` tells whether a word had to break inside itself.
  std::vector<Line> Wrap(GlyphAtlas::Face& face, const std::u32string& text, float maxWidth,
                         bool& brokeWord);
  const Layout& Cached(const std::string& text, glm::vec2 box, float pixels, float largest);

  GlyphAtlas& atlas_;
  std::unordered_map<std::string, Layout> layouts_;
};

}  // namespace ds
