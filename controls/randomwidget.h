#pragma once

#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Decoration picked at random: on its first frame shows one of the first
// two objects of `games1` and, on its own draw, one of the first two of
// `games2`.
class randomwidget : public Component {
 public:
  static constexpr std::string_view kTypeName = "randomwidget";
  static void Describe(TypeBuilder<randomwidget>& t);

  void OnFirstFrame() override;

  Array<ObjectRef> games1;
  Array<ObjectRef> games2;

 private:
  void ShowOneOfFirstTwo(Array<ObjectRef>& objects);
};

}  // namespace ds
