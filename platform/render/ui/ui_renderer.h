#pragma once

#include <cstddef>

#include "platform/render/ui/glyph_atlas.h"
#include "platform/render/ui/quad_batch.h"
#include "platform/render/ui/text_painter.h"
#include "platform/window/play_layer.h"

namespace ds {

class GameObject;
class Host;

// Draws the scene's UI over the world each frame: every active Image,
// Slider, Text and Button where its RectTransform puts it, in scene order,
// from the fields as the frame left them (so the UI animator's slides,
// scales, fades and colours show). It only draws: taps belong to the input.
class UiRenderer : public PlayLayer {
 public:
  explicit UiRenderer(Host& host);

  void Draw(const FrameView& view) override;
  // Quads drawn in the last frame.
  std::size_t lastQuads() const { return lastQuads_; }

 private:
  void DrawObject(GameObject& object, const CanvasMapping& canvas);

  Host& host_;
  GlyphAtlas atlas_;
  QuadBatch batch_;
  TextPainter text_;
  std::size_t lastQuads_ = 0;
};

}  // namespace ds
