#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Draws its object's shape while it is live ("drawn"); the game turns the
// component off to hide a mesh (a wrecked truck's body, a bullet landed).
// With no `shape` the object's own solid colliders are the shape; an object
// without colliders names its shape here (a gun's box, a marker's cylinder),
// and "bones" draws the colliders of the hit-box bones beside it (an enemy's
// body, standing or fallen as a ragdoll). `material` names a colour of the
// palette (content/settings/rendering.yaml); when empty, the nearest group
// above the object whose name is in the palette gives it.
class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
  static void Describe(TypeBuilder<MeshRenderer>& t);

  bool drawn() const { return isActiveAndEnabled(); }

  std::string shape;  // "", box, sphere, capsule, cylinder, plane or bones
  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};
  std::string material;
};

}  // namespace ds
