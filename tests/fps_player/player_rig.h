#pragma once

#include <functional>

#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"
#include "platform/fps/mission_hooks.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {

// A host with the mission hooks recorded: failures counted, the red-zone
// flag and the headshot count kept here as the game's StaticVariables would.
struct MissionRecord {
  int levelFailed = 0;
  bool inRedZone = false;
  int headShots = 0;
  bool testMode = false;
  int pauseRequests = 0;

  void Install(MissionHooks& hooks) {
    hooks.levelFailed = [this] { ++levelFailed; };
    hooks.setInRedZone = [this](bool inside) { inRedZone = inside; };
    hooks.headShotCount = [this] { return headShots; };
    hooks.setHeadShotCount = [this](int count) { headShots = count; };
    hooks.testMode = [this] { return testMode; };
    hooks.requestPause = [this] { ++pauseRequests; };
  }
};

// Adds a player controller to `object` with its fields set by `setUp` before
// it is created, as a scene file would set them.
inline FPSPlayer& AddPlayer(GameObject& object, const std::function<void(FPSPlayer&)>& setUp = {}) {
  const bool wasActive = object.activeSelf();
  object.SetActive(false);
  FPSPlayer& player = object.AddComponent<FPSPlayer>();
  if (setUp) setUp(player);
  object.SetActive(wasActive);
  return player;
}

}  // namespace ds::testing
