/*
 * Turns the world's active objects into quads once a frame. Draw visits them in scene order, and
 * DrawObject adds each one's slider or image, then its text, to one shared batch that is flushed
 * at the end with the glyph atlas's texture. Order in the batch decides what lies on top, so an
 * object's text goes in after its image.
 */
#include "platform/render/ui/ui_renderer.h"

#include <algorithm>
#include <optional>

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/render/draw_order.h"
#include "platform/render/ui/ui_shapes.h"
#include "platform/render/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds {

namespace {

// What a slider or a text of no size in the content takes, in canvas units.
constexpr glm::vec2 kSliderSize{300.0f, 24.0f};
constexpr float kTextSize = 36.0f;
// A text fitted to a large card stays a heading, not a poster.
constexpr float kLargestText = 96.0f;

glm::vec4 Rgba(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// A button that cannot be pressed shows its image washed out to grey.
glm::vec4 Greyed(glm::vec4 color) {
  // The weights add up to 1, so white gives a grey of 1 and comes out as 0.7 in each channel; pure
  // red gives 0.3 and comes out near (0.31, 0.17, 0.17).
  const float grey = color.x * 0.3f + color.y * 0.59f + color.z * 0.11f;
  const glm::vec3 washed = (glm::vec3(color) * 0.2f + glm::vec3(grey) * 0.8f) * 0.7f;
  return {washed, color.w};
}

// The scale the object is drawn at: its own and its UI parents' together.
glm::vec2 DrawnScale(const GameObject& object) {
  glm::vec2 scale(1.0f);
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (const auto* rect = o->GetComponent<RectTransform>()) scale *= glm::vec2(rect->scale);
  }
  // A mirrored object, with a scale of -1, must still yield positive font and slider sizes.
  return glm::abs(scale);
}

bool Empty(const ScreenRect& rect) {
  return rect.size().x <= 0.0f || rect.size().y <= 0.0f;
}

ScreenRect Around(glm::vec2 center, glm::vec2 size) {
  return {center - size * 0.5f, center + size * 0.5f};
}

template <class C>
const C* Live(const GameObject& object) {
  const C* component = object.GetComponent<C>();
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

void DrawImage(QuadBatch& batch, const Image& image, const ScreenRect& rect, glm::vec4 color) {
  if (Empty(rect) || image.fillAmount <= 0.0f) return;
  // The style comes from the full rectangle, before any cut, so a bar keeps its corner radius
  // while it empties.
  QuadStyle style = SpriteStyle(image.sprite, rect.size());
  if (image.fillAmount >= 1.0f) return batch.AddShape(rect, color, style);
  if (style.shape != QuadShape::kRect) {
    style.radialFill = image.fillAmount;  // round timers empty clockwise
    return batch.AddShape(rect, color, style);
  }
  ScreenRect filled = rect;  // bars fill from the left
  // A bar from x 100 to 300 at a fillAmount of 0.25 ends at 150.
  filled.max.x = rect.min.x + rect.size().x * image.fillAmount;
  batch.AddShape(filled, color, style);
}

void DrawSlider(QuadBatch& batch, const Slider& slider, ScreenRect rect, glm::vec4 fill) {
  // A range of zero or below gives an empty fill instead of a division by it.
  const float range = slider.maxValue - slider.minValue;
  const float part =
      range > 0.0f ? std::clamp((slider.value - slider.minValue) / range, 0.0f, 1.0f) : 0.0f;
  const QuadStyle style{QuadShape::kRect, std::min(rect.size().x, rect.size().y) * 0.3f, 1.0f};
  // The dark track goes in first at full width, so the fill lies over it; its alpha follows the
  // fill's, so both fade together.
  batch.AddShape(rect, {0.0f, 0.0f, 0.0f, 0.55f * fill.w}, style);
  rect.max.x = rect.min.x + rect.size().x * part;
  batch.AddShape(rect, fill, style);
}

}  // namespace

UiRenderer::UiRenderer(Host& host) : host_(host), text_(atlas_) {}

void UiRenderer::DrawObject(GameObject& object, const CanvasMapping& canvas) {
  const std::optional<ScreenRect> placed = UiRect(object, canvas);
  if (!placed) return;
  const glm::vec2 scale = DrawnScale(object) * canvas.scale();
  const Image* image = Live<Image>(object);
  // A slider takes the place of the object's image, which then only lends its colour to the fill.
  if (const Slider* slider = Live<Slider>(object)) {
    const ScreenRect rect =
        Empty(*placed) ? Around(placed->center(), kSliderSize * scale) : *placed;
    DrawSlider(batch_, *slider, rect,
               image ? Rgba(image->color) : glm::vec4(0.92f, 0.92f, 0.92f, 1));
  } else if (image) {
    const Button* button = Live<Button>(object);
    const glm::vec4 color = Rgba(image->color);
    DrawImage(batch_, *image, *placed, button && !button->interactable ? Greyed(color) : color);
  }
  if (const Text* text = Live<Text>(object)) {
    // A fontSize of 0 stays 0 when there is a rectangle, and Paint fits the text to it; without
    // one there is nothing to fit to, so kTextSize steps in: 36 units at a scale of 0.5 make 18
    // pixels.
    float pixels = text->fontSize * scale.y;
    if (pixels <= 0.0f && Empty(*placed)) pixels = kTextSize * scale.y;
    text_.Paint(batch_, text->text, *placed, pixels, Rgba(text->color), kLargestText * scale.y);
  }
}

void UiRenderer::Draw(const FrameView& view) {
  ForEachActive(host_.world(), [&](GameObject& object) { DrawObject(object, view.canvas); });
  lastQuads_ = batch_.quads();
  batch_.Flush(view.pixels, atlas_.texture());
}

}  // namespace ds
