#pragma once

namespace ds {

// A colour with float channels in [0, 1], as the UI and reticle use.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  bool operator==(const Color&) const = default;
};

}  // namespace ds
