#pragma once

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

class World;

// A view into the world. Nothing renders yet; the game reads its planes and
// field of view (aiming, zoom) and finds the main one.
class Camera : public Component {
 public:
  static constexpr std::string_view kTypeName = "Camera";
  static void Describe(TypeBuilder<Camera>& t);

  // The first enabled Camera on an active object tagged "MainCamera", or
  // nullptr when there is none. Asked on every shot, so it looks among the
  // live cameras, and walks the scene only when two could be the main one.
  static Camera* Main(const World& world);

  void OnEnabled() override;
  void OnDisabled() override;

  float farClipPlane = 1000.0f;
  float nearClipPlane = 0.3f;
  float fieldOfView = 60.0f;  // vertical, in degrees
};

}  // namespace ds
