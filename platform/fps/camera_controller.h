#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class FPSPlayer;
class World;

// Sits on the player's camera, a child of the player object, and names the
// player for the game's components that start from the main camera.
class CameraController : public Component {
 public:
  static constexpr std::string_view kTypeName = "CameraController";
  static void Describe(TypeBuilder<CameraController>& t);

  void OnCreated() override;

  // The player controller on playerObj, if any.
  FPSPlayer* player() const;
  // The player controller reached through the main camera, if any.
  static FPSPlayer* FindPlayer(const World& world);

  ObjectRef playerObj;  // the camera's parent when unset
};

}  // namespace ds
