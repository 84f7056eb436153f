#include "platform/render/ui_layout.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/engine/world.h"
#include "platform/render/draw_order.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ds {

namespace {

// A rectangle in canvas units around the screen's centre, y up.
struct CanvasRect {
  glm::vec2 center{0.0f};
  glm::vec2 size{0.0f};
};

const RectTransform* LiveRect(const GameObject& object) {
  return object.GetComponent<RectTransform>();
}

CanvasRect Place(const GameObject& object, const CanvasMapping& canvas) {
  const RectTransform* rect = LiveRect(object);
  const GameObject* parent = object.parent();
  while (parent && !LiveRect(*parent)) parent = parent->parent();
  const CanvasRect outer =
      parent ? Place(*parent, canvas) : CanvasRect{{0, 0}, canvas.canvasExtent()};
  // A parent's scale scales everything placed on it, as a popping panel does.
  const glm::vec2 parentScale = parent ? glm::vec2(LiveRect(*parent)->scale) : glm::vec2(1.0f);
  const glm::vec2 anchorPoint = outer.center + (rect->anchor - 0.5f) * outer.size;
  CanvasRect placed;
  // Game code that moves a UI element by its transform (the crosshair's bars
  // spreading) moves it from where its RectTransform puts it.
  const glm::vec2 offset = glm::vec2(object.transform().localPosition());
  placed.center = anchorPoint + (rect->anchoredPosition + offset) * parentScale;
  placed.size = rect->sizeDelta * parentScale * glm::vec2(rect->scale);
  return placed;
}

}  // namespace

CanvasMapping::CanvasMapping(glm::vec2 screenPixels)
    : screen_(glm::max(screenPixels, glm::vec2(1.0f))),
      scale_(std::min(screen_.x / kCanvasSize.x, screen_.y / kCanvasSize.y)) {}

std::optional<ScreenRect> UiRect(const GameObject& object, const CanvasMapping& canvas) {
  if (!LiveRect(object)) return std::nullopt;
  const CanvasRect placed = Place(object, canvas);
  const glm::vec2 half = glm::abs(placed.size) * 0.5f * canvas.scale();
  const glm::vec2 center{canvas.screen().x * 0.5f + placed.center.x * canvas.scale(),
                         canvas.screen().y * 0.5f - placed.center.y * canvas.scale()};
  return ScreenRect{center - half, center + half};
}

GameObject* ShownUiAt(const World& world, const CanvasMapping& canvas, glm::vec2 point) {
  // Later objects in the scene draw over earlier ones: the last hit is on top.
  GameObject* top = nullptr;
  ForEachActive(world, [&](GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    const Image* image = object.GetComponent<Image>();
    const bool shows = (button && button->isActiveAndEnabled()) ||
                       (image && image->isActiveAndEnabled() && image->color.a > 0.0f);
    if (!shows) return;
    const std::optional<ScreenRect> rect = UiRect(object, canvas);
    if (rect && rect->Contains(point)) top = &object;
  });
  return top;
}

GameObject* ButtonAt(const World& world, const CanvasMapping& canvas, glm::vec2 point) {
  for (GameObject* o = ShownUiAt(world, canvas, point); o; o = o->parent()) {
    const Button* button = o->GetComponent<Button>();
    if (button && button->isActiveAndEnabled()) return o;
  }
  return nullptr;
}

}  // namespace ds
