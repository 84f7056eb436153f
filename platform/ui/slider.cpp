#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace ds {

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float newValue) {
  if (std::isnan(newValue)) return;
  // Not std::clamp: its result is undefined when the range is reversed.
  const float old = value;
  value = std::max(minValue, std::min(newValue, maxValue));
  if (value != old) onValueChanged.Raise();
}

}  // namespace ds
