#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace ds {

class GameObject;
class World;

// The UI is laid out on a 1920 x 1080 canvas that scales uniformly to fit
// the screen; a screen of another shape shows more canvas on its long side.
inline constexpr glm::vec2 kCanvasSize{1920.0f, 1080.0f};

// A rectangle on the screen in pixels, y down as windows count it.
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

// From canvas units (y up, as RectTransforms count) to screen pixels.
class CanvasMapping {
 public:
  explicit CanvasMapping(glm::vec2 screenPixels);

  glm::vec2 screen() const { return screen_; }
  // Screen pixels per canvas unit.
  float scale() const { return scale_; }
  // The whole screen, in canvas units around its centre.
  glm::vec2 canvasExtent() const { return screen_ / scale_; }

 private:
  glm::vec2 screen_;
  float scale_;
};

// Where the object's RectTransform puts it on the screen, through its UI
// parents' positions, anchors and scales, moved by its transform's local
// position (x, y in canvas units); nothing when it has no RectTransform.
std::optional<ScreenRect> UiRect(const GameObject& object, const CanvasMapping& canvas);

// The topmost drawn element under `point` (screen pixels) that shows
// something: a Button, or an Image that is not fully transparent. Null when
// the point is on no UI.
GameObject* ShownUiAt(const World& world, const CanvasMapping& canvas, glm::vec2 point);

// The object whose Button a tap at `point` lands on: the nearest Button on
// the element ShownUiAt finds, or above it. A panel over a menu catches taps
// meant for the buttons behind it. Null when the tap lands on no button.
GameObject* ButtonAt(const World& world, const CanvasMapping& canvas, glm::vec2 point);

}  // namespace ds
