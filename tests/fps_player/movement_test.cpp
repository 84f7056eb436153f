/*
 * Walks a capsule player over a flat box of ground by writing to the shared InputRecord and
 * running the host's frames, then compares where the feet end up. The fixture builds the body and
 * lets it settle first, so each test begins at rest on the ground. Expected distances are speed
 * times stick times game time.
 */
#include "platform/fps/movement_controller.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/fps/input_state.h"
#include "tests/fps_player/player_body.h"
#include "tests/fps_player/player_rig.h"

namespace ds::testing {
namespace {

class Movement : public ::testing::Test {
 protected:
  // The box is 1 unit thick and centred at y = -0.5, which puts its top at y = 0, the height at
  // which the tests expect the feet.
  Movement() {
    AddBox(host.world(), "Ground", {0, -0.5f, 0}, {200, 1, 200});
    walker.walkSpeed = 4.0f;
    host.RunFrames(5);  // settle on the ground
  }
  // The capsule is 2 units tall and its object sits at the centre, so the feet are 1 unit below.
  glm::vec3 Feet() const { return player.transform().position() - glm::vec3(0, 1, 0); }

  Host host{QuietOptions()};
  InputRecord& input = host.Service<InputState>().record;
  GameObject& player = host.world().CreateObject("Player");
  MovementController& walker = AddPlayerBody(player, {0, 0, 0});
};

TEST_F(Movement, WalksAtWalkSpeedInGameTimeAlongItsFacing) {
  struct Case {
    float yawDegrees, moveX, moveY, timeScale;
    glm::vec3 travel;  // after one real second
    bool sprint = false;
  };
  walker.runSpeed = 6.0f;
  const Case cases[] = {
      {0, 0, 1, 1.0f, {0, 0, 4}},            // forward is +z
      {90, 0, 1, 1.0f, {4, 0, 0}},           // turned right
      {0, -1, 0, 1.0f, {-4, 0, 0}},          // strafing left
      {0, 1, 1, 1.0f, {2.828f, 0, 2.828f}},  // diagonals are no faster
      {0, 0, 1, 0.5f, {0, 0, 2}},            // half speed in slow motion
      {0, 0, 1, 0.0f, {0, 0, 0}},            // stopped while paused
      {0, 0, 1, 1.0f, {0, 0, 6}, true},      // sprinting runs at runSpeed
      {0, 0, 0.5f, 1.0f, {0, 0, 3}, true},   // half a stick: half of it
  };
  // The cases share one player, so each sets its own facing and input and measures from where the
  // last one stopped. A diagonal gives 4 / sqrt(2) = 2.828 on each axis; half a stick while
  // sprinting gives 6 x 0.5 = 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.yawDegrees << " " << c.moveX << "," << c.moveY << " at " << c.timeScale);
    player.transform().SetRotation(glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
    const glm::vec3 start = Feet();
    input.moveX = c.moveX;
    input.moveY = c.moveY;
    input.sprintHold = c.sprint;
    host.clock().SetTimeScale(c.timeScale);
    host.RunSeconds(1.0);
    const glm::vec3 travel = Feet() - start;
    EXPECT_NEAR(travel.x, c.travel.x, 0.05f);
    EXPECT_NEAR(travel.y, 0.0f, 0.01f) << "stays on the ground";
    EXPECT_NEAR(travel.z, c.travel.z, 0.05f);
    // This follows the stick and not the distance covered: the paused case expects it to be true
    // although the feet stay put.
    EXPECT_EQ(walker.moving, c.moveX != 0 || c.moveY != 0);
    EXPECT_TRUE(walker.grounded() || c.timeScale == 0.0f);
  }
}

TEST_F(Movement, FallsOntoTheGroundAndJumpsOnlyFromIt) {
  player.transform().SetPosition({0, 6, 0});
  host.RunSeconds(0.5);
  EXPECT_FALSE(walker.grounded());
  EXPECT_LT(Feet().y, 5.0f - 0.5f) << "gravity pulls it down";
  host.RunSeconds(2.0);
  EXPECT_TRUE(walker.grounded());
  EXPECT_NEAR(Feet().y, 0.0f, 0.01f) << "lands on top of the ground, not in it";

  input.jumpPress = true;
  host.RunFrames(1);
  input.jumpPress = false;
  float peak = 0.0f;
  for (int i = 0; i < 30; ++i) {
    host.RunFrames(1);
    peak = std::max(peak, Feet().y);
  }
  EXPECT_TRUE(walker.jumping);
  EXPECT_GT(peak, 1.0f) << "5 units per second up against gravity";

  input.jumpPress = true;  // pressed again in the air
  host.RunFrames(1);
  input.jumpPress = false;
  host.RunSeconds(2.0);
  EXPECT_TRUE(walker.grounded());
  EXPECT_FALSE(walker.jumping);
  EXPECT_NEAR(Feet().y, 0.0f, 0.01f);
}

TEST_F(Movement, WallsStopItAndItSlidesAlongThem) {
  AddBox(host.world(), "Wall", {0, 1.5f, 3.0f}, {20, 3, 1});  // front face at z = 2.5
  input.moveY = 1.0f;
  host.RunSeconds(2.0);
  // The wall's face is at z = 2.5 and the capsule's radius is 0.5, so the feet stop near 2.0;
  // unhindered they would reach 4 x 2 = 8.
  EXPECT_LT(Feet().z, 2.0f + 0.05f) << "stopped by the wall";
  EXPECT_GT(Feet().z, 1.8f);

  input.moveX = 1.0f;  // pushing into the wall while strafing
  const float x = Feet().x;
  // moveY is still 1, so the input is diagonal and about 2.8 units per second of it point along
  // the wall.
  host.RunSeconds(1.0);
  EXPECT_GT(Feet().x - x, 2.0f) << "slides along it";
  EXPECT_LT(Feet().z, 2.0f + 0.05f);
}

TEST_F(Movement, AFrozenOrDeadPlayerStandsStill) {
  input.moveY = 1.0f;
  walker.frozen = true;
  glm::vec3 start = Feet();
  host.RunSeconds(1.0);
  EXPECT_EQ(Feet(), start);

  walker.frozen = false;
  // The player controller arrives after the walker has already run frames, so the walker has to
  // notice it, and its death, later than its own start.
  FPSPlayer& controller = AddPlayer(player);
  controller.ApplyDamage(500.0f);
  start = Feet();
  host.RunSeconds(1.0);
  EXPECT_EQ(Feet(), start);
  EXPECT_FALSE(walker.moving);
}

}  // namespace
}  // namespace ds::testing
