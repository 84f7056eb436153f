#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Where a UI element sits on the canvas, relative to its anchor, its size in
// canvas units, and its scale (popping score labels, sliding panels). The
// anchor is a point of the parent's rectangle, from (0, 0) at its bottom
// left to (1, 1) at its top right; an element with no UI parent anchors to
// the screen, so a HUD corner stays in its corner on any window.
class RectTransform : public Component {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";
  static void Describe(TypeBuilder<RectTransform>& t);

  glm::vec2 anchor{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{0.0f};
  glm::vec3 scale{1.0f};
};

}  // namespace ds
