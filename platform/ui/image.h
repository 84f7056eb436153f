#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A UI image: which sprite, its tint, and how much of it is filled (radial
// timers, reload bars).
class Image : public Component {
 public:
  static constexpr std::string_view kTypeName = "Image";
  static void Describe(TypeBuilder<Image>& t);

  // Clamps into [0, 1]; NaN is ignored.
  void SetFillAmount(float amount);

  float fillAmount = 1.0f;
  Color color;
  std::string sprite;
};

}  // namespace ds
