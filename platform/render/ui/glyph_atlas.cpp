/*
 * Turns text into code points and code points into glyphs in one shared texture. FaceFor opens the
 * font at a size step; Measure stores a glyph's metrics in that face, and Place also has Rasterise
 * render it and upload its alpha as coverage at the pen. All faces share the texture and the pen,
 * so when there is no room left Clear marks the glyphs of every face as unplaced. Construction,
 * destruction and Place need the GL context to be current.
 */
#include "platform/render/ui/glyph_atlas.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/window/game_window.h"

namespace ds {

namespace {

const char* const kFontFile = DS_FONT_DIR "/DejaVuSans.ttf";

// Every pixel size up to 20, then steps of about 12 %.
int SizeStep(float pixels) {
  // Sizes below 4 count as 4. Above 20 the exponent of 1.12 is rounded: for 30 it is 3.58, which
  // becomes 4, and 20 * 1.12^4 = 31.47 gives 31.
  const float p = std::max(pixels, 4.0f);
  if (p <= 20.0f) return static_cast<int>(std::lround(p));
  const float step = std::round(std::log(p / 20.0f) / std::log(1.12f));
  return static_cast<int>(std::lround(20.0f * std::pow(1.12f, step)));
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte gives 0.
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits. For C3 A9 it leaves 3, and (3 << 6) | 0x29 is
    // U+00E9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    bool ok = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a broken sequence only the lead is skipped, so the byte that broke it is read as a
    // lead itself: C3 41 gives U+FFFD and then "A".
    i += ok ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

GlyphAtlas::GlyphAtlas(int textureSize) : textureSize_(textureSize) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    throw WindowError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  // Opened first so a missing font fails at start, not mid-game, and before
  // there is a texture to lose.
  FaceFor(20.0f);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  const std::vector<std::uint8_t> blank(static_cast<std::size_t>(textureSize_ * textureSize_), 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, textureSize_, textureSize_, 0, GL_RED, GL_UNSIGNED_BYTE,
               blank.data());
  // Linear filtering smooths glyphs that are drawn stretched from their size step.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [pixels, face] : faces_) TTF_CloseFont(face.font);
  glDeleteTextures(1, &texture_);
}

// The reference stays valid while other sizes are added, since std::map does not move its entries.
// The font is opened before the entry is made, so a failure leaves no face without a font.
GlyphAtlas::Face& GlyphAtlas::FaceFor(float pixels) {
  const int step = SizeStep(pixels);
  auto found = faces_.find(step);
  if (found != faces_.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(kFontFile, step);
  if (!font) throw WindowError(std::string("cannot open the font ") + kFontFile);
  Face& face = faces_[step];
  face.font = font;
  face.pixels = step;
  face.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  return face;
}

const GlyphAtlas::Glyph& GlyphAtlas::Measure(Face& face, char32_t codepoint) {
  auto found = face.glyphs.find(codepoint);
  if (found != face.glyphs.end()) return found->second;
  Glyph& glyph = face.glyphs[codepoint];
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.advance = static_cast<float>(advance);
    // Only a left overhang shifts the bitmap: a minX of -2 gives -2, a minX of 3 gives 0.
    glyph.offset.x = static_cast<float>(std::min(minX, 0));
  }
  return glyph;
}

const GlyphAtlas::Glyph& GlyphAtlas::Place(Face& face, char32_t codepoint) {
  Measure(face, codepoint);
  Glyph& glyph = face.glyphs[codepoint];
  if (!glyph.placed) Rasterise(face, codepoint, glyph);
  return glyph;
}

void GlyphAtlas::Rasterise(Face& face, char32_t codepoint, Glyph& glyph) {
  // Set before the work is tried, so a blank or a glyph that fails to render keeps size zero and
  // is not tried again until Clear.
  glyph.placed = true;
  if (codepoint == U' ' || codepoint == U'\t') return;
  SDL_Surface* rendered =
      TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  // RGBA32 fixes the byte order on every platform, so alpha is byte 3 of each pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return;
  const int w = rgba->w;
  const int h = rgba->h;
  // Too large even for an empty texture. Without this check such a glyph would clear the atlas on
  // each use.
  if (w + 2 > textureSize_ || h + 2 > textureSize_) {
    SDL_FreeSurface(rgba);
    return;
  }
  // In a 1024 texture, a glyph 30 wide at pen x 1000 would end at 1031 with its gap, so it starts
  // a new row below the tallest glyph of this one.
  if (pen_.x + w + 1 > textureSize_) {
    pen_ = {1, pen_.y + rowHeight_ + 1};
    rowHeight_ = 0;
  }
  if (pen_.y + h + 1 > textureSize_) {
    // Full: start again; glyphs still wanted come back on their next use.
    SDL_FreeSurface(rgba);
    Clear();
    return;
  }
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w * h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, which may be more than w * 4.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < w; ++x) coverage[static_cast<std::size_t>(y * w + x)] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Coverage rows have no padding; with GL's default alignment of 4, a row 5 wide would be read as
  // 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, pen_.x, pen_.y, w, h, GL_RED, GL_UNSIGNED_BYTE,
                  coverage.data());
  const float size = static_cast<float>(textureSize_);
  glyph.size = {static_cast<float>(w), static_cast<float>(h)};
  glyph.uv = {glm::vec2(pen_) / size, (glm::vec2(pen_) + glyph.size) / size};
  // The pixel left free keeps linear filtering from picking up the neighbouring glyph.
  pen_.x += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
}

// Advances and offsets are kept, so texts already laid out stay correct.
void GlyphAtlas::Clear() {
  for (auto& [pixels, face] : faces_) {
    for (auto& [cp, glyph] : face.glyphs) {
      glyph.placed = false;
      glyph.size = glm::vec2(0.0f);
    }
  }
  pen_ = {1, 1};
  rowHeight_ = 0;
}

}  // namespace ds
