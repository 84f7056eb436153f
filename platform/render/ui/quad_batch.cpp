/*
 * Collects quads in vertices_ and draws them with one shader, which picks glyph, rounded
 * rectangle, ellipse or ring from a number in each vertex. AddShape and AddGlyph differ only in
 * what they pass to AddQuad: shapes carry pixel distances from their centre, glyphs carry atlas
 * coordinates. Flush uploads the vertices, draws them in the order added and empties the list.
 * Because the atlas is bound only in Flush, all glyphs of a batch must come from the same texture.
 */
#include "platform/render/ui/quad_batch.h"

#include <cstddef>

#include <epoxy/gl.h>

namespace ds {

namespace {

// Maps pixels with y down to clip space with y up: on a screen of 800 by 600, {200, 150} becomes
// {-0.5, 0.5}.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aFill;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out float vFill;
void main() {
  vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
}
)";

// Shapes are cut out with a one-pixel soft edge; the radial fill shows the
// part of a round timer still left, clockwise from the top.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in float vFill;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
  float kind = vShape.w;
  float coverage = 1.0;
  if (kind < 0.5) {
    coverage = texture(uAtlas, vLocal).r;
  } else {
    vec2 halfSize = max(vShape.xy, vec2(0.5));
    vec2 p = vLocal;
    if (kind < 1.5) {
      float r = min(vShape.z, min(halfSize.x, halfSize.y));
      vec2 q = abs(p) - (halfSize - vec2(r));
      float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
      coverage = clamp(0.5 - d, 0.0, 1.0);
    } else {
      float radius = min(halfSize.x, halfSize.y);
      float len = length(p / halfSize);
      coverage = clamp(0.5 - (len - 1.0) * radius, 0.0, 1.0);
      if (kind > 2.5) coverage *= clamp(0.5 - (0.7 - len) * radius, 0.0, 1.0);
    }
    if (vFill < 1.0) {
      float turn = atan(p.x, -p.y) / 6.2831853;
      if (turn < 0.0) turn += 1.0;
      if (turn > vFill) coverage = 0.0;
    }
  }
  outColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Restores the switches the UI changes, so the world's renderer finds them
// as it left them.
class SavedState {
 public:
  // Reads the switches as they are now, so it must be built before Flush changes them. The blend
  // function and the bound texture are not among the values kept.
  SavedState()
      : blend_(glIsEnabled(GL_BLEND)),
        depth_(glIsEnabled(GL_DEPTH_TEST)),
        cull_(glIsEnabled(GL_CULL_FACE)),
        scissor_(glIsEnabled(GL_SCISSOR_TEST)) {}
  ~SavedState() {
    Set(GL_BLEND, blend_);
    Set(GL_DEPTH_TEST, depth_);
    Set(GL_CULL_FACE, cull_);
    Set(GL_SCISSOR_TEST, scissor_);
  }
  // A copy would set the switches a second time when it is destroyed.
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  static void Set(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }
  bool blend_, depth_, cull_, scissor_;
};

}  // namespace

// The vertex array remembers the attribute layout and the buffer behind it, so Flush only has to
// bind it. A GL context must be current.
QuadBatch::QuadBatch() : program_(kVertexShader, kFragmentShader) {
  screenUniform_ = program_.Uniform("uScreen");
  atlasUniform_ = program_.Uniform("uAtlas");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The indices must match the locations in the vertex shader, and `offset` is a byte offset into
  // the bound buffer, not a memory address. A new Vertex field needs a line here and an input in
  // the shader.
  const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, local));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 4, offsetof(Vertex, shape));
  attribute(4, 1, offsetof(Vertex, fill));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// A rectangle of 100 by 40 gets local corners {-50, -20} and {50, 20}, so the shader can measure
// its soft edge in pixels. The shape's number travels as a float and is told apart at 0.5, 1.5 and
// 2.5, so the enum's values and those limits belong together.
void QuadBatch::AddShape(const ScreenRect& rect, glm::vec4 color, const QuadStyle& style) {
  const glm::vec2 half = rect.size() * 0.5f;
  AddQuad(rect, ScreenRect{-half, half}, color,
          glm::vec4(half, style.cornerRadius, static_cast<float>(style.shape)), style.radialFill);
}

// The zero shape selects the glyph branch, which reads coverage from the atlas and ignores the
// radial fill.
void QuadBatch::AddGlyph(const ScreenRect& rect, const ScreenRect& uv, glm::vec4 color) {
  AddQuad(rect, uv, color, glm::vec4(0.0f), 1.0f);
}

void QuadBatch::AddQuad(const ScreenRect& rect, const ScreenRect& local, glm::vec4 color,
                        glm::vec4 shape, float fill) {
  // Invisible or empty quads add no vertices, so quads() does not count them.
  if (color.w <= 0.0f || rect.size().x <= 0.0f || rect.size().y <= 0.0f) return;
  const Vertex topLeft{rect.min, local.min, color, shape, fill};
  const Vertex topRight{{rect.max.x, rect.min.y}, {local.max.x, local.min.y}, color, shape, fill};
  const Vertex bottomLeft{{rect.min.x, rect.max.y}, {local.min.x, local.max.y}, color, shape, fill};
  const Vertex bottomRight{rect.max, local.max, color, shape, fill};
  // Two triangles share the diagonal. quads() relies on there being six vertices each, and the
  // winding does not matter because Flush turns culling off.
  vertices_.insert(vertices_.end(),
                   {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
}

void QuadBatch::Flush(glm::ivec2 screen, unsigned atlas) {
  // With nothing to draw, the GL state is left untouched.
  if (vertices_.empty()) return;
  SavedState saved;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // The frame's own alpha stays opaque, so screenshots come out as seen.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.id());
  glUniform2f(screenUniform_, static_cast<float>(screen.x), static_cast<float>(screen.y));
  // The sampler's value is a texture unit, so it must agree with the unit made active below.
  glUniform1i(atlasUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glBindVertexArray(vao_);
  // Binding the vertex array does not bind its buffer for uploads, so that is done separately.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex);
  // Growing to twice the need avoids a new allocation for each small increase: 10000 bytes reserve
  // 20000, and later frames up to that size reuse them.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glUseProgram(0);
  // The vector keeps its memory for the next frame.
  vertices_.clear();
}

}  // namespace ds
