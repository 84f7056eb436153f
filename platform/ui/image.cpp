/*
 * Registers an image's fields and fill operation by name, and bounds the fill amount.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace ds {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("fillAmount", &Image::fillAmount)
      .Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Op("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through into fillAmount.
  if (std::isnan(amount)) return;
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace ds
