#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A UI text: what it shows, its colour and its size. A size of 0 takes the
// largest that fits the text, wrapped, in its RectTransform's rectangle.
class Text : public Component {
 public:
  static constexpr std::string_view kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& t);

  std::string text;
  Color color;
  float fontSize = 0.0f;  // canvas units
};

}  // namespace ds
