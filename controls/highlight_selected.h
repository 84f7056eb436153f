#pragma once

#include "platform/engine/array.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/world.h"

namespace ds {

// Marks the last-pressed button of a menu group: every button's highlight
// mark is its second child, and `HighLighted` lists the group's marks.
class HighlightSelected : public Component {
 public:
  static constexpr std::string_view kTypeName = "HighlightSelected";
  static void Describe(TypeBuilder<HighlightSelected>& t);

  void Click(GameObject* button);

  Array<ObjectRef> HighLighted;
};

}  // namespace ds
