#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// A thrown grenade: it flies on a ballistic arc, comes to rest on the first
// surface it meets, and after its fuse (game time) hands one explosion hit to
// every receiver on the hit boxes within its radius.
class Grenade : public Component {
 public:
  static constexpr std::string_view kTypeName = "Grenade";
  static void Describe(TypeBuilder<Grenade>& t);

  float fuseTime = 3.0f;
  float radius = 6.0f;
  float damage = 200.0f;
  int force = 10;
  float gravity = 9.81f;
  glm::vec3 velocity{0.0f};
  std::string explosionSound;
  ObjectRef thrower;

  void Explode();
  bool landed() const { return landed_; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool landed_ = false;
  bool exploded_ = false;
};

}  // namespace ds
