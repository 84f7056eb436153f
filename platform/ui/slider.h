#pragma once

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A UI slider (health bars, settings). The fields stay plain so scene files
// can set them; game code goes through SetValue, which keeps the value in range.
class Slider : public Component {
 public:
  static constexpr std::string_view kTypeName = "Slider";
  static void Describe(TypeBuilder<Slider>& t);

  // Clamps into [minValue, maxValue]. A reversed range holds the value at
  // minValue; NaN is ignored so a bad division cannot blank a bar. A value
  // that changes raises onValueChanged, as a player's drag does.
  void SetValue(float newValue);

  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  SceneEvent onValueChanged;
};

}  // namespace ds
