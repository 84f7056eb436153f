/*
 * Loads the PlayerRig scene from the test data and checks that its parts work together: store
 * values reach the components, references between objects resolve, the HUD shows the hit points,
 * and move input carries the player forward.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene_manager.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_types.h"
#include "platform/physics/physics_types.h"
#include "platform/standins.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// The rig a mission scene builds loads with every field, starts the mission
// from the store and walks, as the bot will drive it.
TEST(PlayerScene, TheRigLoadsStartsFromTheStoreAndWalks) {
  // The scene's components are created from registered types, so all three groups have to be
  // registered before it is loaded.
  RegisterStandInTypes();
  RegisterPhysicsTypes();
  RegisterFrameworkPlayerTypes();
  Host host{QuietOptions(DS_TEST_DATA_DIR)};
  // The store is filled before loading because the components take these values as they start.
  host.store().SetInt("ReduceDamage", 1);
  host.store().SetInt("Game Type", 2);
  host.store().SetFloat("Sensitivity", 3.0f);
  std::vector<LoadError> errors;
  ASSERT_TRUE(host.scenes().LoadSceneNow("PlayerRig", &errors))
      << (errors.empty() ? "" : errors.front().ToString());
  // One frame lets the components start and fill in the HUD before it is read.
  host.RunFrames(1);

  FPSPlayer* player = CameraController::FindPlayer(host.world());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->hitPoints, 140.0f);
  EXPECT_EQ(player->HeadShotInd.Get(), host.world().FindByPath("Hud/HeadShot"));
  EXPECT_EQ(host.world().FindByPath("Hud/Health")->GetComponent<Text>()->text, "140");
  EXPECT_TRUE(host.world().FindByPath("Hud/Wave")->activeSelf());
  EXPECT_EQ(host.world().FindByPath("Player/Camera")->GetComponent<LookController>()->sensitivity,
            3.0f);

  host.Service<InputState>().record.moveY = 1.0f;
  host.RunSeconds(1.0);
  // One second of full forward input should end at z = 4.
  EXPECT_NEAR(player->transform().position().z, 4.0f, 0.05f);
  EXPECT_NEAR(host.world().FindByPath("EnemyIcon")->transform().position().y, 20.0f, 1e-4f);
}

}  // namespace
}  // namespace ds::testing
