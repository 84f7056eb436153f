#include "platform/window/input/pointer_clicks.h"

#include "platform/engine/host.h"

namespace ds {

bool PointerClicks::Down(std::int64_t pointer, glm::vec2 point, const CanvasMapping& canvas) {
  GameObject* button = ButtonAt(host_.world(), canvas, point);
  downOn_[pointer] = button;
  return button != nullptr;
}

void PointerClicks::Up(std::int64_t pointer, glm::vec2 point, const CanvasMapping& canvas) {
  auto it = downOn_.find(pointer);
  if (it == downOn_.end()) return;
  // A scene loaded meanwhile leaves the reference dead, and nothing is tapped.
  GameObject* pressed = it->second.Get();
  downOn_.erase(it);
  if (pressed && ButtonAt(host_.world(), canvas, point) == pressed) host_.Tap(*pressed);
}

}  // namespace ds
