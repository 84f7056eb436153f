#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Draws its object's mesh. Nothing renders yet: the component's enabled flag
// is what the game sets and reads, "drawn" while it is live.
class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
  static void Describe(TypeBuilder<MeshRenderer>& t);

  bool drawn() const { return isActiveAndEnabled(); }
};

}  // namespace ds
