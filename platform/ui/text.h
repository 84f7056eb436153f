#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A UI text: what it shows and its colour.
class Text : public Component {
 public:
  static constexpr std::string_view kTypeName = "Text";
  static void Describe(TypeBuilder<Text>& t);

  std::string text;
  Color color;
};

}  // namespace ds
