#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Where a UI element sits on the canvas, relative to its anchor, its size in
// canvas units, and its scale (popping score labels, sliding panels).
class RectTransform : public Component {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";
  static void Describe(TypeBuilder<RectTransform>& t);

  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{0.0f};
  glm::vec3 scale{1.0f};
};

}  // namespace ds
