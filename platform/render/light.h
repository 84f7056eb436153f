#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A light on its object. The game sets and reads its intensity and colour
// (an explosion's flash fading out); the play window lights the shapes
// around it while it is live and its intensity is above 0.
class Light : public Component {
 public:
  static constexpr std::string_view kTypeName = "Light";
  static void Describe(TypeBuilder<Light>& t);

  float intensity = 1.0f;
  Color color;
};

}  // namespace ds
