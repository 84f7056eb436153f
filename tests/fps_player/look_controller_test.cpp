/*
 * Drives a LookController on a camera that is a child of the player, feeding it look input through
 * the shared InputRecord and reading the result back as angles. Yaw is expected on the player's
 * body, pitch on the camera alone. Sensitivity comes from the host's store, so the tests that need
 * one write it there before they add the controller.
 */
#include "platform/fps/look_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/input_state.h"
#include "tests/fps_player/player_rig.h"

namespace ds::testing {
namespace {

// Measured from +z towards +x, so a forward of (1, 0, 0) reads as 90 degrees.
float YawOf(const Transform& t) {
  return glm::degrees(std::atan2(t.forward().x, t.forward().z));
}
float PitchOf(const Transform& t) {
  return glm::degrees(std::asin(t.forward().y));
}

class Look : public ::testing::Test {
 protected:
  LookController& AddLook() {
    camera.SetActive(false);
    auto& look = camera.AddComponent<LookController>();
    camera.SetActive(true);
    return look;
  }
  // The axes are zeroed afterwards so that frames run later by a test do not go on turning the
  // view.
  void LookFor(int frames, float x, float y) {
    input.lookX = x;
    input.lookY = y;
    host.RunFrames(frames);
    input.lookX = input.lookY = 0.0f;
  }

  Host host{QuietOptions()};
  InputRecord& input = host.Service<InputState>().record;
  GameObject& player = host.world().CreateObject("Player");
  GameObject& camera = host.world().CreateObject("Camera", &player);
};

TEST_F(Look, SensitivityFromTheStoreTurnsTheBodyAndTiltsTheCamera) {
  host.store().SetFloat("Sensitivity", 2.5f);
  LookController& look = AddLook();
  host.RunFrames(1);
  EXPECT_EQ(look.sensitivity, 2.5f);

  LookFor(4, 1.0f, 0.5f);
  EXPECT_NEAR(YawOf(player.transform()), 10.0f, 1e-3f) << "4 frames x 1 x 2.5 degrees";
  EXPECT_NEAR(PitchOf(camera.transform()), 5.0f, 1e-3f) << "up is positive lookY";
  EXPECT_NEAR(PitchOf(player.transform()), 0.0f, 1e-4f) << "the body stays upright";
}

TEST_F(Look, AMissingSensitivityKeyReadsAsZeroAndFreezesTheView) {
  LookController& look = AddLook();
  LookFor(10, 1.0f, 1.0f);
  EXPECT_EQ(look.sensitivity, 0.0f);
  EXPECT_NEAR(YawOf(player.transform()), 0.0f, 1e-4f);
}

TEST_F(Look, PitchIsClampedBothWays) {
  host.store().SetFloat("Sensitivity", 10.0f);
  LookController& look = AddLook();
  // 30 frames x 10 degrees ask for 300 degrees up, and the 60 frames below for 600 down, far past
  // either limit.
  LookFor(30, 0.0f, 1.0f);
  EXPECT_NEAR(PitchOf(camera.transform()), look.maximumPitch, 1e-3f);
  LookFor(60, 0.0f, -1.0f);
  EXPECT_NEAR(PitchOf(camera.transform()), look.minimumPitch, 1e-3f);
}

TEST_F(Look, SwitchedOffOrPausedTheViewHoldsAndResumesFromWhereItWasTurned) {
  host.store().SetFloat("Sensitivity", 1.0f);
  LookController& look = AddLook();
  host.RunFrames(1);

  host.clock().SetTimeScale(0.0f);
  LookFor(10, 1.0f, 0.0f);
  EXPECT_NEAR(YawOf(player.transform()), 0.0f, 1e-4f) << "paused";
  host.clock().SetTimeScale(1.0f);

  look.SetEnabled(false);
  LookFor(10, 1.0f, 0.0f);
  EXPECT_NEAR(YawOf(player.transform()), 0.0f, 1e-4f) << "switched off";

  // Something else aims the camera meanwhile (the door tutorial).
  camera.transform().LookAt(camera.transform().position() + glm::vec3(1, 0, 1));
  // The camera now faces along (1, 0, 1), a yaw of atan2(1, 1) = 45 degrees. One frame adds 1 x
  // 1.0, and the 46 is expected on the body, so a yaw given to the camera from outside has to end
  // up in its parent.
  look.SetEnabled(true);
  LookFor(1, 1.0f, 0.0f);
  EXPECT_NEAR(YawOf(player.transform()), 46.0f, 1e-3f);
}

TEST_F(Look, TheMainCameraLeadsToThePlayer) {
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  EXPECT_EQ(CameraController::FindPlayer(host.world()), nullptr);
  FPSPlayer& controller = AddPlayer(player);
  camera.AddComponent<CameraController>();
  EXPECT_EQ(CameraController::FindPlayer(host.world()), &controller)
      << "the camera's parent when no player object is set";
}

}  // namespace
}  // namespace ds::testing
