/*
 * Checks that an agent walks in a straight line to its destination and reports its path, velocity
 * and remaining distance on the way. Tests set a destination, run a known number of frames, and
 * compare the position with speed times scaled time. The others interrupt the walk by stopping,
 * disabling or warping the agent.
 */
#include <gtest/gtest.h>

#include "platform/engine/host.h"
#include "platform/navigation/nav_agent.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

constexpr float kFrame = 0.1f;  // ten frames a second keeps the arithmetic readable

class Agents : public ::testing::Test {
 protected:
  // At speed 2 a frame of 0.1 seconds moves the agent 0.2 units, the step behind the distances
  // below.
  Agents() { agent.speed = 2.0f; }

  glm::vec3 position() const { return agent.transform().position(); }

  Host host{QuietOptions()};
  NavAgent& agent = host.world().CreateObject("Enemy").AddComponent<NavAgent>();
};

TEST_F(Agents, WalkStraightAtSpeedInGameTime) {
  agent.SetDestination({10, 0, 0});
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.destination(), glm::vec3(10, 0, 0));

  host.RunFrames(10, kFrame);
  EXPECT_NEAR(position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(agent.remainingDistance(), 8.0f, 1e-4f);
  EXPECT_NEAR(agent.velocity().x, 2.0f, 1e-4f);

  host.clock().SetTimeScale(0.5f);
  // Ten frames are one real second but half a game second, which adds 1 unit to the 2 already
  // walked.
  host.RunFrames(10, kFrame);
  EXPECT_NEAR(position().x, 3.0f, 1e-4f) << "half speed at half time scale";

  host.clock().SetTimeScale(0.0f);
  host.RunFrames(10, kFrame);
  EXPECT_NEAR(position().x, 3.0f, 1e-4f) << "a paused game holds the agent";
  EXPECT_EQ(agent.velocity(), glm::vec3(0));
  EXPECT_TRUE(agent.hasPath());
}

TEST_F(Agents, ArriveExactlyWithoutOvershooting) {
  agent.transform().SetPosition({0, 0, 0});
  agent.SetDestination({0, 0, 1.05f});  // not a whole number of steps
  // 1.05 is five and a quarter steps of 0.2, so the sixth must be cut to 0.05. The exact
  // comparison below needs the agent placed on the destination itself.
  host.RunFrames(6, kFrame);
  EXPECT_EQ(position(), glm::vec3(0, 0, 1.05f));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), glm::vec3(0));
  EXPECT_EQ(agent.remainingDistance(), 0.0f);

  host.RunFrames(5, kFrame);
  EXPECT_EQ(position(), glm::vec3(0, 0, 1.05f)) << "stays put once there";
}

TEST_F(Agents, HaltOnTheStoppingDistance) {
  agent.stoppingDistance = 1.5f;
  agent.SetDestination({0, 0, 5});
  host.RunFrames(30, kFrame);
  // The agent halts at 5 - 1.5 = 3.5, after 17.5 steps, so the thirty frames are more than enough.
  EXPECT_NEAR(position().z, 3.5f, 1e-5f);
  EXPECT_FALSE(agent.hasPath());
  // Remaining distance is measured to the destination, not to the halting point, so it stays at
  // 1.5.
  EXPECT_NEAR(agent.remainingDistance(), 1.5f, 1e-5f);

  agent.SetDestination({0, 0, 4});  // already close enough
  // From 3.5 to 4 is 0.5, inside the stopping distance: the path ends without a step forward or
  // back.
  host.RunFrames(1, kFrame);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_NEAR(position().z, 3.5f, 1e-5f);
}

TEST_F(Agents, StopHoldsThePathAndResumeWalksOn) {
  agent.SetDestination({10, 0, 0});
  host.RunFrames(5, kFrame);
  agent.Stop();
  host.RunFrames(5, kFrame);
  // The five frames before Stop cover 1 unit; the five after it add nothing.
  EXPECT_NEAR(position().x, 1.0f, 1e-4f);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.velocity(), glm::vec3(0));

  agent.Resume();
  host.RunFrames(5, kFrame);
  EXPECT_NEAR(position().x, 2.0f, 1e-4f);
}

TEST_F(Agents, DisabledAgentsStandStill) {
  agent.SetDestination({10, 0, 0});
  host.RunFrames(5, kFrame);
  agent.SetEnabled(false);
  // No frame has run since the agent was disabled, so the last walking velocity must already be
  // hidden.
  EXPECT_EQ(agent.velocity(), glm::vec3(0)) << "a disabled agent reports no motion";
  host.RunFrames(5, kFrame);
  EXPECT_NEAR(position().x, 1.0f, 1e-4f);
}

TEST_F(Agents, WarpMovesAtOnceAndDropsThePath) {
  agent.SetDestination({10, 0, 0});
  host.RunFrames(2, kFrame);
  agent.Warp({-5, 1, 0});
  EXPECT_EQ(position(), glm::vec3(-5, 1, 0));
  EXPECT_FALSE(agent.hasPath());
  host.RunFrames(5, kFrame);
  EXPECT_EQ(position(), glm::vec3(-5, 1, 0));
}

TEST_F(Agents, BeforeAnyDestinationTheAgentIsWhereItStands) {
  agent.transform().SetPosition({4, 0, 4});
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.destination(), glm::vec3(4, 0, 4));
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

}  // namespace
}  // namespace ds::testing
