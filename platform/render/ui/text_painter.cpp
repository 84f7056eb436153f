/*
 * Lays out text centred in a rectangle and adds its glyphs to a quad batch. Paint asks Cached for
 * a layout; when there is none, Arrange chooses a size and has Wrap break the lines, trying
 * smaller sizes until the text fits. Line widths are in pixels of the atlas face, and the layout's
 * scale turns them into screen pixels. Layout only measures glyphs; they are placed in the atlas
 * when Paint draws them.
 */
#include "platform/render/ui/text_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ds {

namespace {

constexpr float kSmallest = 6.0f;
constexpr std::size_t kMostLayouts = 512;

// Adds plain advances, just as Paint moves its pen, so measured and drawn widths agree.
float Width(GlyphAtlas& atlas, GlyphAtlas::Face& face, std::u32string_view glyphs) {
  float width = 0.0f;
  for (char32_t cp : glyphs) width += atlas.Measure(face, cp).advance;
  return width;
}

}  // namespace

// Fills each line with as many words as fit; maxWidth is in face pixels. Runs of spaces shrink to
// one, spaces at a line's ends vanish, and each newline starts a line even if it stays empty.
// Empty text gives one empty line.
std::vector<TextPainter::Line> TextPainter::Wrap(GlyphAtlas::Face& face, const std::u32string& text,
                                                 float maxWidth, bool& brokeWord) {
  brokeWord = false;
  std::vector<Line> lines(1);
  const float space = atlas_.Measure(face, U' ').advance;
  std::size_t i = 0;
  while (i <= text.size()) {
    if (i == text.size()) break;
    if (text[i] == U'\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    if (text[i] == U' ') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
    std::u32string word = text.substr(i, end - i);
    i = end;
    float wordWidth = Width(atlas_, face, word);
    Line* line = &lines.back();
    const float gap = line->glyphs.empty() ? 0.0f : space;
    // With a limit of 100 and a space of 5, a word of 40 after a line of 60 makes 105 and moves
    // down.
    if (!line->glyphs.empty() && line->width + gap + wordWidth > maxWidth) {
      lines.emplace_back();
      line = &lines.back();
    }
    // A word wider than the whole rectangle breaks where it must.
    while (wordWidth > maxWidth && word.size() > 1) {
      brokeWord = true;
      // At least one character is taken, so the loop advances even when the limit is narrower than
      // a glyph.
      std::size_t fits = 1;
      float width = atlas_.Measure(face, word[0]).advance;
      while (fits < word.size() && width + atlas_.Measure(face, word[fits]).advance <= maxWidth) {
        width += atlas_.Measure(face, word[fits]).advance;
        ++fits;
      }
      if (!line->glyphs.empty()) {
        lines.emplace_back();
        line = &lines.back();
      }
      line->glyphs = word.substr(0, fits);
      line->width = width;
      word.erase(0, fits);
      wordWidth = Width(atlas_, face, word);
      // The rest of the word gets a fresh line, which later words may join.
      lines.emplace_back();
      line = &lines.back();
    }
    if (!line->glyphs.empty()) {
      line->glyphs += U' ';
      line->width += space;
    }
    line->glyphs += word;
    line->width += wordWidth;
  }
  return lines;
}

TextPainter::Layout TextPainter::Arrange(const std::string& text, glm::vec2 box, float pixels,
                                         float largest) {
  const std::u32string glyphs = DecodeUtf8(text);
  const bool wraps = box.x > 0.0f;
  // A positive `pixels` is used as given. Otherwise the size starts at 0.6 of the box's height and
  // shrinks to fit, or is 36 when the box has no height.
  const bool fits = pixels <= 0.0f && box.y > 0.0f;
  float size = fits ? box.y * 0.6f : (pixels > 0.0f ? pixels : 36.0f);
  if (fits && largest > 0.0f) size = std::max(kSmallest, std::min(size, largest));
  for (;;) {
    GlyphAtlas::Face& face = atlas_.FaceFor(size);
    Layout layout;
    layout.facePixels = face.pixels;
    // A size of 30 uses the face of 31, so a box 300 wide allows 310 face pixels per line.
    layout.scale = size / static_cast<float>(face.pixels);
    const float maxWidth = wraps ? box.x / layout.scale : std::numeric_limits<float>::infinity();
    bool brokeWord = false;
    layout.lines = Wrap(face, glyphs, maxWidth, brokeWord);
    // At the smallest size the layout is accepted even if it overflows, which ends the loop.
    if (!fits || size <= kSmallest) return layout;
    float widest = 0.0f;
    for (const Line& line : layout.lines) widest = std::max(widest, line.width);
    const float height = static_cast<float>(layout.lines.size()) * face.lineHeight * layout.scale;
    // A smaller size is better than a word broken in two ("Shotgu / n").
    if (height <= box.y && widest * layout.scale <= box.x && !brokeWord) return layout;
    size = std::max(kSmallest, size * 0.9f);
  }
}

const TextPainter::Layout& TextPainter::Cached(const std::string& text, glm::vec2 box, float pixels,
                                               float largest) {
  // The separator keeps digits at the end of the text apart from the box's numbers. Sizes are
  // rounded to quarter pixels, so widths of 100 and 100.1 share a layout.
  std::string key = text;
  key += '\x1f';
  key +=
      std::to_string(std::lround(box.x * 4.0f)) + "x" + std::to_string(std::lround(box.y * 4.0f));
  key += "@" + std::to_string(std::lround(pixels * 4.0f));
  key += "<" + std::to_string(std::lround(largest * 4.0f));
  auto found = layouts_.find(key);
  if (found != layouts_.end()) return found->second;
  // The whole cache is dropped when full, so a returned reference holds only until the next call.
  if (layouts_.size() >= kMostLayouts) layouts_.clear();
  return layouts_.emplace(std::move(key), Arrange(text, box, pixels, largest)).first->second;
}

void TextPainter::Paint(QuadBatch& batch, const std::string& text, const ScreenRect& rect,
                        float pixels, glm::vec4 color, float largest) {
  if (text.empty() || color.w <= 0.0f) return;
  const Layout& layout = Cached(text, rect.size(), pixels, largest);
  // Step sizes map to themselves, so this finds the face the layout was measured with.
  GlyphAtlas::Face& face = atlas_.FaceFor(static_cast<float>(layout.facePixels));
  const float lineHeight = face.lineHeight * layout.scale;
  const glm::vec2 center = rect.center();
  // The first line's top and each line's start are rounded to whole pixels, which keeps unscaled
  // glyphs sharp.
  float top = std::round(center.y - lineHeight * static_cast<float>(layout.lines.size()) * 0.5f);
  for (const Line& line : layout.lines) {
    float pen = std::round(center.x - line.width * layout.scale * 0.5f);
    for (char32_t cp : line.glyphs) {
      const GlyphAtlas::Glyph& glyph = atlas_.Place(face, cp);
      // Blanks and glyphs without a bitmap add no quad but still move the pen.
      if (glyph.size.x > 0.0f) {
        const glm::vec2 at{pen + glyph.offset.x * layout.scale, top};
        batch.AddGlyph(ScreenRect{at, at + glyph.size * layout.scale}, glyph.uv, color);
      }
      pen += glyph.advance * layout.scale;
    }
    top += lineHeight;
  }
}

}  // namespace ds
