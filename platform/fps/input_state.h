#pragma once

#include "platform/engine/host.h"

namespace ds {

// The input-state record the framework's player components read every frame:
// movement and look values, held flags (true while down) and press flags
// (true only in the frame the control went down). The game's input bridge
// fills it from the touch controls; tests and the bot write it directly.
struct InputRecord {
  bool fireHold = false, firePress = false, reloadPress = false, fireModePress = false;
  bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false;
  bool sprintHold = false, zoomHold = false, zoomPress = false;
  bool leanLeftHold = false, leanRightHold = false;
  bool useHold = false, usePress = false, usePressUp = false;
  bool toggleCameraHold = false, toggleCameraDown = false, grenadeHold = false;
  bool deadzonePress = false, meleePress = false, flashlightPress = false;
  bool holsterPress = false, dropPress = false, bulletTimePress = false;
  bool moveHold = false, movePress = false, throwHold = false;
  bool helpPress = false, menuPress = false, pausePress = false;
  bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
  bool selectWeapPress[10] = {};  // selectWeap0Press ... selectWeap9Press
  bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false,
       xboxDpadDownHold = false;
  bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false,
       xboxDpadDownPress = false;
  float mouseWheel = 0.0f;
  float moveX = 0.0f, moveY = 0.0f;  // each in [-1, 1]
  float lookX = 0.0f, lookY = 0.0f;
  float deadzone = 0.2f;
};

class InputState : public HostService {
 public:
  explicit InputState(Host&) {}
  InputRecord record;
};

}  // namespace ds
