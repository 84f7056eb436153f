#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "controls/input_control.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"
#include "platform/fps/touch_input.h"
#include "platform/physics/collider.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {

// The input bridge on a player standing at the origin, its main camera at
// eye height looking along +z, with two reticle pieces to tint. Things to
// aim at are boxes put straight ahead.
struct BridgeRig {
  static constexpr float kFrame = 1.0f / 60.0f;

  BridgeRig() {
    playerObj.SetActive(false);
    playerObj.SetTag("Player");
    playerObj.SetLayer(8);
    playerObj.transform().SetPosition({0.0f, 1.0f, 0.0f});
    player = &playerObj.AddComponent<FPSPlayer>();
    bridge = &playerObj.AddComponent<InputControl>();
    bridge->AimColor = {1.0f, 0.0f, 0.0f, 1.0f};
    bridge->SimpleColor = {1.0f, 1.0f, 1.0f, 0.5f};
    for (const char* name : {"ReticleDot", "ReticleRing"}) {
      GameObject& piece = host.world().CreateObject(name);
      bridge->RectileImages.push_back(&piece.AddComponent<Image>());
    }
    cameraObj.SetTag("MainCamera");
    cameraObj.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    cameraObj.AddComponent<Camera>();
    cameraObj.AddComponent<CameraController>();
    playerObj.SetActive(true);
  }

  // A box straight ahead across the line of sight, `tag` on its object.
  GameObject& AddTarget(const std::string& tag, float distance = 10.0f) {
    GameObject& box = host.world().CreateObject(tag + " box");
    box.SetTag(tag);
    box.transform().SetPosition({0.0f, 1.6f, distance});
    box.AddComponent<BoxCollider>().size = {2.0f, 2.0f, 0.4f};
    return box;
  }

  void Frame(float dt = kFrame) { host.Frame(dt); }

  Host host{QuietOptions()};
  TouchInput& touch = host.Service<TouchInput>();
  InputRecord& record = host.Service<InputState>().record;
  GameObject& playerObj = host.world().CreateObject("Player");
  GameObject& cameraObj = host.world().CreateObject("Camera", &playerObj);
  FPSPlayer* player = nullptr;
  InputControl* bridge = nullptr;
};

}  // namespace ds::testing
