#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/gl/shader_program.h"
#include "platform/render/ui_layout.h"

namespace ds {

// How a quad covers its rectangle: a font glyph from the atlas, or a shape
// the fragment shader cuts out (the sprites have no pictures behind them).
enum class QuadShape { kGlyph = 0, kRect = 1, kEllipse = 2, kRing = 3 };

struct QuadStyle {
  QuadShape shape = QuadShape::kRect;
  float cornerRadius = 0.0f;  // pixels, for kRect
  float radialFill = 1.0f;    // the part shown, clockwise from the top
};

// The UI's quads for one frame, drawn in the order added with one draw call
// (one shader, one glyph atlas texture), alpha blended over what is there.
class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void AddShape(const ScreenRect& rect, glm::vec4 color, const QuadStyle& style = {});
  // A glyph: `uv` the atlas rectangle (0..1) it takes its coverage from.
  void AddGlyph(const ScreenRect& rect, const ScreenRect& uv, glm::vec4 color);

  // Draws everything added since the last Flush onto a `screen` of that many
  // pixels, sampling glyphs from `atlas` (a GL texture), then empties.
  void Flush(glm::ivec2 screen, unsigned atlas);
  std::size_t quads() const { return vertices_.size() / 6; }

 private:
  struct Vertex {
    glm::vec2 position;  // pixels, y down
    glm::vec2 local;     // atlas uv for glyphs; pixels from the centre for shapes
    glm::vec4 color;
    glm::vec4 shape;  // half size x, y, corner radius, shape
    float fill;
  };
  void AddQuad(const ScreenRect& rect, const ScreenRect& local, glm::vec4 color, glm::vec4 shape,
               float fill);

  std::vector<Vertex> vertices_;
  ShaderProgram program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  int screenUniform_ = -1;
  int atlasUniform_ = -1;
  std::size_t capacity_ = 0;
};

}  // namespace ds
