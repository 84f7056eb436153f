#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A light on its object. Nothing is lit yet: the game sets and reads its
// intensity and colour (an explosion's flash fading out), and a renderer will
// draw them.
class Light : public Component {
 public:
  static constexpr std::string_view kTypeName = "Light";
  static void Describe(TypeBuilder<Light>& t);

  float intensity = 1.0f;
  Color color;
};

}  // namespace ds
