#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class FPSPlayer;
class World;

// Sits on the player's camera, a child of the player object, and names the
// player for the game's components that start from the main camera. The
// camera control switches the view to an optional third-person camera.
class CameraController : public Component {
 public:
  static constexpr std::string_view kTypeName = "CameraController";
  static void Describe(TypeBuilder<CameraController>& t);

  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;

  // The player controller on playerObj, if any.
  FPSPlayer* player() const;
  // The player controller reached through the main camera, if any.
  static FPSPlayer* FindPlayer(const World& world);

  // The third-person camera is shown. This camera stays the main one, so
  // aiming and the lookups above are unchanged.
  bool thirdPerson() const { return thirdPerson_; }
  void SetThirdPerson(bool on);

  ObjectRef playerObj;  // the camera's parent when unset
  // Shown while the view is outside; none: the control does nothing.
  ObjectRef thirdPersonCamera;
  // True: outside only while the control is held (the weapon set hides the
  // gun model for as long); false: each press switches the view.
  bool holdForThirdPerson = true;

 private:
  bool thirdPerson_ = false;
};

}  // namespace ds
