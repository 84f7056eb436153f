#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Keeps a scenery character turned towards the player about the vertical
// axis only: it never tips up or down, so a player above or below it leaves
// it standing level. Without an object tagged "Player" it keeps its facing.
class TargetLook : public Component {
 public:
  static constexpr std::string_view kTypeName = "TargetLook";
  static void Describe(TypeBuilder<TargetLook>& t);

  void OnFirstFrame() override;
  void OnFrame() override;

  ObjectRef Player;
};

}  // namespace ds
