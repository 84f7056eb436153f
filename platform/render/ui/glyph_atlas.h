#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/render/ui_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace ds {

// DejaVu Sans through SDL_ttf, its glyphs rasterised once each into one
// texture. Sizes are kept to a few steps: a text the animator scales every
// frame draws its glyphs stretched from the nearest step instead of filling
// the atlas with every size it passes through.
class GlyphAtlas {
 public:
  struct Glyph {
    float advance = 0.0f;
    glm::vec2 offset{0.0f};  // from the pen at the line's top to the bitmap's top left
    glm::vec2 size{0.0f};    // bitmap pixels; zero for blanks
    ScreenRect uv;           // where it sits in the texture
    bool placed = false;
  };
  struct Face {
    TTF_Font* font = nullptr;
    int pixels = 0;
    float lineHeight = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs;
  };

  // Throws std::runtime_error when the font is missing.
  explicit GlyphAtlas(int textureSize = 1024);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The nearest size step to `pixels`, opened on first use.
  Face& FaceFor(float pixels);
  // Metrics only: measuring a text rasterises nothing.
  const Glyph& Measure(Face& face, char32_t codepoint);
  // The glyph with its place in the texture, rasterised on first use.
  const Glyph& Place(Face& face, char32_t codepoint);

  unsigned texture() const { return texture_; }

 private:
  void Rasterise(Face& face, char32_t codepoint, Glyph& glyph);
  void Clear();

  int textureSize_;
  unsigned texture_ = 0;
  std::map<int, Face> faces_;
  // Shelf packing: glyphs fill a row left to right, rows go down.
  glm::ivec2 pen_{1, 1};
  int rowHeight_ = 0;
};

// The code points of a UTF-8 string; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace ds
