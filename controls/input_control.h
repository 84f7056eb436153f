#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/array.h"
#include "platform/engine/color.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/ui/image.h"

namespace ds {

class TouchInput;

// The input bridge on the player: every frame, before the physics steps and
// the frame calls that read it, it turns the touch controls' sticks and
// buttons into the input record of the player's framework. Both sticks get a
// radial dead zone, the look stick a squared response first. An aim probe
// from the screen centre tints the reticle over a target and, with auto-fire
// on, pulls the trigger while it stays on one.
//
// A missing or restarting player releases the trigger and holds everything
// else where it was; presses, which last one frame, are let go too.
class InputControl : public Component {
 public:
  static constexpr std::string_view kTypeName = "InputControl";
  static void Describe(TypeBuilder<InputControl>& t);

  void OnFirstFrame() override;
  void OnEarlyFrame() override;

  // The look stick's response: squared, keeping the sign, so that a full
  // deflection turns by 1 a frame at 60 frames a second.
  float AccelerateInput(float input) const;
  // The auto-fire toggle button.
  void AutoFireFunction();
  // Auto-sprint writes the sprint flag after this frame's refresh.
  void SetSprintHold(bool held);

  Ref<FPSPlayer> PlayerComponent;
  bool AutoFire = false;
  ObjectRef On, Off, AutoButton, ShootButton;
  std::string On_Sprite, Off_Sprite;
  ObjectRef mainCamTransform;  // the main camera's object, whose transform aims the probe
  ObjectRef playerObj;
  Color AimColor, SimpleColor;
  Array<Ref<Image>> RectileImages;

  bool fireHold = false, firePress = false, reloadPress = false, fireModePress = false;
  bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false;
  bool sprintHold = false, zoomHold = false, zoomPress = false;
  bool leanLeftHold = false, leanRightHold = false;
  bool useHold = false, usePress = false, usePressUp = false;
  bool toggleCameraHold = false, toggleCameraDown = false, grenadeHold = false;
  bool deadzonePress = false, meleePress = false, flashlightPress = false;
  bool holsterPress = false, dropPress = false, bulletTimePress = false;
  bool moveHold = false, movePress = false, throwHold = false;  // never set
  bool helpPress = false, menuPress = false, pausePress = false;
  bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
  bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false,
       selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false,
       selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false,
       selectWeap0Press = false;
  float mouseWheel = 0.0f;
  bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
  float moveXButton = 0.0f, moveYButton = 0.0f;
  float deadzone = 0.2f;
  glm::vec2 moveInput{0.0f}, lookInput{0.0f};
  float moveX = 0.0f, moveY = 0.0f;
  float lookX = 0.0f, lookY = 0.0f;
  bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false,
       xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false,
       xboxDpadDownPress = false;

  static constexpr float kTriggerThreshold = 0.1f;  // a gamepad trigger counts as pulled above this
  static constexpr float kProbeRange = 500.0f;
  static constexpr float kProbeHeight = 0.8f;  // above the player's origin, where the probe starts

 private:
  void Refresh();
  void ReadMovement(const TouchInput& touch);
  void ReadLook(const TouchInput& touch);
  void ProbeAim(const TouchInput& touch);
  void Tint(const Color& color);
  void ReadDpad(const TouchInput& touch);
  void ReadButtons(const TouchInput& touch);
  void ReleasePresses();
  void Publish() const;

  bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;
};

}  // namespace ds
