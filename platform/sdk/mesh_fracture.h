#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"
#include "platform/sdk/mesh_fracture_style.h"

namespace ds {

// Breaks objects apart: the object is hidden and replaced by fragment
// objects, small boxes with rigid bodies that fill its bounds and fly
// outwards, and that are deactivated after `fragmentLifetime` seconds of game
// time. The bounds are the object's box collider, or its unit cube, scaled.
// A scene keeps one of these and finds it by type.
class MeshFracture : public Component {
 public:
  static constexpr std::string_view kTypeName = "MeshFracture";
  static void Describe(TypeBuilder<MeshFracture>& t);

  // The operation for scene events; a missing target does nothing.
  void Explode(GameObject* target);
  // The fragments made (none for an inactive target).
  std::vector<ObjectRef> Fracture(GameObject& target);

  int targetFragmentCount = 8;  // at least 1, at most kMaxFragments
  float fragmentLifetime = 5.0f;
  MeshFractureStyle cuttingStyle = MeshFractureStyle::Random;
  float explosionSpeed = 4.0f;  // units a second, straight out from the centre

  static constexpr int kMaxFragments = 256;
};

}  // namespace ds
