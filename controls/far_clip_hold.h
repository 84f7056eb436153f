#pragma once

#include "platform/camera/camera.h"

namespace ds {

// The player's far clip, lowered while another camera's view shows and put
// back afterwards. Only a far clip that was lowered is put back: an object
// hidden before its first frame never took the camera's value, and writing
// its 0 would blind the player.
class FarClipHold {
 public:
  // `recorded` is the scene-visible field that keeps the camera's own value.
  void Lower(Camera& camera, float lowered, float& recorded) {
    recorded = camera.farClipPlane;
    camera.farClipPlane = lowered;
    held_ = true;
  }
  void Restore(Camera* camera, float recorded) {
    if (!held_) return;
    held_ = false;
    if (camera != nullptr) camera->farClipPlane = recorded;
  }

 private:
  bool held_ = false;
};

}  // namespace ds
