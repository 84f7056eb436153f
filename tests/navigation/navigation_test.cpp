/*
 * Runs navigation agents through small worlds built from box colliders and checks where they walk,
 * how far they say they still have to go and when they stop. The Yard fixture builds the walls
 * once as colliders and keeps the same boxes for its own checks, so the tests judge positions
 * without relying on the mesh. A typical test places an agent, runs a frame, sets a destination,
 * then advances the host and compares the agent with a fresh FindPath from the same spot. Other
 * tests change the colliders between queries, or leave the mesh out entirely, to cover rebuilding
 * and the straight-line fallback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/host.h"
#include "platform/engine/object.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct Box {
  glm::vec3 center;
  glm::vec3 size;
  // The comparison is strict, so a point exactly on a face counts as outside.
  bool Contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x < size.x / 2 && d.y < size.y / 2 && d.z < size.z / 2;
  }
};

// A 30 m yard cut in two by a wall along z = 0, with a 2 m doorway between
// x = 4 and x = 6, and a closed pen of walls in the far half.
class Yard : public ::testing::Test {
 protected:
  Yard() {
    // The box is 1 m thick and centred at y = -0.5, which puts the walking surface at y = 0.
    AddBox("Ground", {{0, -0.5f, 0}, {30, 1, 30}});
    // Walk tests positions against this list, so a wall added here is both built and watched. The
    // pen's side walls are 4.4 m long, z = 7.8 to 12.2, and so reach the outer faces of its other
    // two walls and leave no gap at the corners.
    walls = {
        {{-5.5f, 1.5f, 0}, {19, 3, 0.4f}},  // x from -15 to 4
        {{10.5f, 1.5f, 0}, {9, 3, 0.4f}},   // x from 6 to 15
        {{-10, 1.5f, 8}, {6, 3, 0.4f}},     // the pen around (-10, 10)
        {{-10, 1.5f, 12}, {6, 3, 0.4f}},   {{-13, 1.5f, 10}, {0.4f, 3, 4.4f}},
        {{-7, 1.5f, 10}, {0.4f, 3, 4.4f}},
    };
    for (std::size_t i = 0; i < walls.size(); ++i) AddBox("Wall" + std::to_string(i), walls[i]);
  }

  GameObject& AddBox(std::string name, const Box& box) {
    GameObject& object = host.world().CreateObject(std::move(name));
    object.transform().SetPosition(box.center);
    object.AddComponent<BoxCollider>().size = box.size;
    return object;
  }

  NavAgent& AddAgent(glm::vec3 at, std::string name = "Walker") {
    GameObject& object = host.world().CreateObject(std::move(name));
    object.transform().SetPosition(at);
    NavAgent& agent = object.AddComponent<NavAgent>();
    agent.speed = 3.5f;
    return agent;
  }

  // Runs until the agent arrives (or `seconds` pass), checking that it never
  // stands inside a wall; returns where it went.
  std::vector<glm::vec3> Walk(NavAgent& agent, float seconds = 20.0f) {
    std::vector<glm::vec3> track;
    // The condition is tested before the first frame, so the agent must already have a path when
    // Walk is called or the track stays empty. Running out of time is no failure here; callers
    // check hasPath() themselves.
    for (float t = 0; t < seconds && agent.hasPath(); t += kFrame) {
      host.Frame(kFrame);
      // The walls stand on y = 0, and feet at that height would lie on their lower face, which
      // Contains counts as outside. Raising the point by 1 m puts it well within the walls' 3 m
      // height.
      const glm::vec3 at = agent.transform().position() + glm::vec3(0, 1, 0);  // waist height
      for (const Box& wall : walls) EXPECT_FALSE(wall.Contains(at)) << "inside a wall at t " << t;
      track.push_back(agent.transform().position());
    }
    return track;
  }

  NavigationWorld& navigation() { return host.Service<NavigationWorld>(); }

  Host host{QuietOptions()};
  std::vector<Box> walls;
};

TEST_F(Yard, AnAgentGoesThroughTheDoorwayAndMeasuresThePathLeft) {
  NavAgent& agent = AddAgent({0, 0, -8});
  host.Frame(kFrame);
  ASSERT_TRUE(agent.onMesh());
  agent.SetDestination({0, 0, 8});
  host.Frame(kFrame);
  // Measured from where the agent stands now, since the frame before may already have moved it.
  // Even cutting the corner at x = 4 exactly, the way round is 2 * sqrt(4² + 8²) = 17.9 m.
  const float pathLength = navigation().FindPath(agent.transform().position(), {0, 0, 8}).length();
  EXPECT_GT(pathLength, 17.0f) << "round by the doorway, not the straight 16 m";
  EXPECT_NEAR(agent.remainingDistance(), pathLength, 0.3f);

  const std::vector<glm::vec3> track = Walk(agent);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(0, 0, 8)), 0.2f);
  for (std::size_t i = 1; i < track.size(); ++i) {
    // A change of sign in z between two frames means the agent crossed the wall's line, and x then
    // has to lie in the doorway.
    if ((track[i - 1].z < 0) != (track[i].z < 0)) {
      EXPECT_GT(track[i].x, 4.0f) << "crossed the wall outside the doorway";
      EXPECT_LT(track[i].x, 6.0f) << "crossed the wall outside the doorway";
    }
  }
}

TEST_F(Yard, RemainingDistanceFollowsThePathAsTheAgentWalks) {
  NavAgent& agent = AddAgent({0, 0, -8});
  host.Frame(kFrame);
  agent.SetDestination({0, 0, 8});
  // Two seconds at 3.5 m/s cover at most 7 m, less than the nearly 9 m to the doorway, so the path
  // ahead still has its bend.
  host.RunSeconds(2.0, 30.0f);
  const glm::vec3 at = agent.transform().position();
  EXPECT_NEAR(agent.remainingDistance(), navigation().FindPath(at, {0, 0, 8}).length(), 0.3f);
  // The half metre of margin tells the length along the path from the straight distance, which
  // would be shorter while the bend lies ahead.
  EXPECT_GT(agent.remainingDistance(), glm::distance(at, glm::vec3(0, 0, 8)) + 0.5f);
}

TEST_F(Yard, AnUnreachableDestinationEndsAtTheNearestReachablePoint) {
  NavAgent& agent = AddAgent({-10, 0, -8});
  host.Frame(kFrame);
  agent.SetDestination({-10, 0, 10});  // inside the closed pen
  Walk(agent, 30.0f);
  EXPECT_FALSE(agent.hasPath()) << "it stops where the mesh ends";
  const glm::vec3 at = agent.transform().position();
  EXPECT_LT(at.z, 8.0f) << "outside the pen";
  // The pen's near wall has its outer face at z = 7.8, so an agent of radius 0.4 gets no closer
  // than about 7.4.
  EXPECT_GT(at.z, 6.4f) << "right up against the pen's wall";
  EXPECT_NEAR(at.x, -10.0f, 1.5f);
}

TEST_F(Yard, ATimeScaleOfZeroHoldsEveryAgent) {
  NavAgent& a = AddAgent({0, 0, -8}, "A");
  NavAgent& b = AddAgent({8, 0, 8}, "B");
  host.Frame(kFrame);
  a.SetDestination({0, 0, 8});
  b.SetDestination({8, 0, -8});
  host.RunSeconds(1.0, 30.0f);
  const glm::vec3 atA = a.transform().position();
  const glm::vec3 atB = b.transform().position();
  host.clock().SetTimeScale(0.0f);
  host.RunSeconds(2.0, 30.0f);
  // Compared exactly: with the scale at zero not even a tiny drift is allowed, while the path
  // itself has to survive the pause.
  EXPECT_EQ(a.transform().position(), atA);
  EXPECT_EQ(b.transform().position(), atB);
  EXPECT_EQ(a.velocity(), glm::vec3(0));
  EXPECT_TRUE(a.hasPath());
  host.clock().SetTimeScale(1.0f);
  host.RunSeconds(0.5, 30.0f);
  EXPECT_GT(glm::distance(a.transform().position(), atA), 0.5f) << "walks on when play resumes";
}

TEST_F(Yard, AgentsThroughOneDoorwayKeepApart) {
  NavAgent& a = AddAgent({5, 0, -6}, "A");
  NavAgent& b = AddAgent({5, 0, 6}, "B");
  host.Frame(kFrame);
  // Each heads for the other's starting point along x = 5 at the same speed, so they meet head-on
  // in the doorway.
  a.SetDestination({5, 0, 6});
  b.SetDestination({5, 0, -6});
  float closest = std::numeric_limits<float>::max();
  // The limit is 600 frames of 1/30 s, or 20 s; if the two block each other the loop still ends
  // and the hasPath() checks fail.
  for (int frame = 0; frame < 600 && (a.hasPath() || b.hasPath()); ++frame) {
    host.Frame(kFrame);
    closest = std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
  }
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(b.hasPath());
  EXPECT_GT(closest, 0.6f) << "they step round each other, not through";
}

TEST_F(Yard, StopHaltsAtOnceResumeWalksOnAndWarpDropsThePath) {
  NavAgent& agent = AddAgent({0, 0, -8});
  host.Frame(kFrame);
  agent.SetDestination({0, 0, 8});
  host.RunSeconds(1.0, 30.0f);
  agent.Stop();
  const glm::vec3 stoppedAt = agent.transform().position();
  host.RunSeconds(1.0, 30.0f);
  EXPECT_EQ(agent.transform().position(), stoppedAt);
  EXPECT_EQ(agent.velocity(), glm::vec3(0));
  EXPECT_TRUE(agent.hasPath());

  agent.Resume();
  host.RunSeconds(0.5, 30.0f);
  EXPECT_GT(glm::distance(agent.transform().position(), stoppedAt), 0.3f);

  // The target lies on the other side of the wall, and the path has to be gone at once, before
  // another frame runs.
  agent.Warp({-4, 0, 4});
  EXPECT_FALSE(agent.hasPath());
  host.RunSeconds(0.5, 30.0f);
  EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-4, 0, 4)), 0.05f);
  EXPECT_TRUE(agent.onMesh()) << "placed on the mesh where it was put";
}

TEST_F(Yard, AnAgentStopsAtItsStoppingDistanceAlongThePath) {
  NavAgent& agent = AddAgent({0, 0, -8});
  agent.stoppingDistance = 2.0f;
  host.Frame(kFrame);
  agent.SetDestination({0, 0, 8});
  Walk(agent);
  EXPECT_FALSE(agent.hasPath());
  const float left = navigation().FindPath(agent.transform().position(), {0, 0, 8}).length();
  EXPECT_LE(left, 2.0f + 1e-3f);
  // A frame at 3.5 m/s covers about 0.12 m, so an agent that halts as soon as it is within 2 m
  // stays well above this bound.
  EXPECT_GT(left, 1.5f);
}

TEST_F(Yard, ANewWallRebuildsTheMeshAndAClosedDoorwayLeavesNoWayThrough) {
  host.Frame(kFrame);
  const float open = navigation().FindPath({0, 0, -8}, {0, 0, 8}).length();
  ASSERT_GT(open, 0.0f);
  EXPECT_FALSE(navigation().FindPath({0, 0, -8}, {0, 0, 8}).partial);
  // The door spans x = 3.9 to 6.1 and overlaps both walls by 0.1 m. No frame runs before the next
  // query, so FindPath itself has to take the new collider into account.
  GameObject& door = AddBox("Door", {{5, 1.5f, 0}, {2.2f, 3, 0.4f}});
  EXPECT_TRUE(navigation().FindPath({0, 0, -8}, {0, 0, 8}).partial) << "the doorway is shut";
  door.SetActive(false);
  EXPECT_FALSE(navigation().FindPath({0, 0, -8}, {0, 0, 8}).partial) << "and open again";
}

// Meshes of levels seen before come back as they were built; a door moved
// half a doorway on must still get a mesh of its own.
TEST_F(Yard, ALevelSeenBeforeGetsItsOwnMeshBackAndAMovedDoorANewOne) {
  GameObject& door = AddBox("Door", {{3, 1.5f, 0}, {2.2f, 3, 0.4f}});  // half the doorway open
  host.Frame(kFrame);
  const NavPath first = navigation().FindPath({0, 0, -8}, {0, 0, 8});
  ASSERT_FALSE(first.partial);
  door.transform().SetPosition({5, 1.5f, 0});
  // Adding or deactivating a box in the test above needs no such call; after moving a transform
  // this test asks for the rebuild explicitly.
  navigation().Invalidate();
  EXPECT_TRUE(navigation().FindPath({0, 0, -8}, {0, 0, 8}).partial) << "the doorway is shut";
  door.transform().SetPosition({3, 1.5f, 0});
  navigation().Invalidate();
  const NavPath again = navigation().FindPath({0, 0, -8}, {0, 0, 8});
  EXPECT_FALSE(again.partial);
  // The corners must match exactly, not just lead the same way round.
  EXPECT_EQ(again.corners, first.corners);
}

TEST(NavigationWithoutColliders, AgentsWalkStraightAndTheWorldSaysThereIsNoMesh) {
  Host host{QuietOptions()};
  GameObject& walker = host.world().CreateObject("Walker");
  NavAgent& agent = walker.AddComponent<NavAgent>();
  agent.speed = 2.0f;
  agent.SetDestination({4, 0, 0});
  host.RunFrames(10, 0.1f);
  EXPECT_FALSE(host.Service<NavigationWorld>().hasMesh());
  EXPECT_FALSE(agent.onMesh());
  // Ten frames of 0.1 s at 2 m/s make 2 m, half the way to the destination, so the agent is still
  // walking and had full speed from the first frame.
  EXPECT_NEAR(walker.transform().position().x, 2.0f, 1e-4f);
}

TEST_F(Yard, AnAgentOffTheMeshWalksStraightAndIsReportedOnce) {
  // The ground ends at x = 15, which leaves this agent far off the mesh although the yard has one.
  NavAgent& agent = AddAgent({60, 0, 0}, "Stray");
  agent.speed = 2.0f;
  agent.SetDestination({60, 0, 4});
  host.RunFrames(10, 0.1f);
  EXPECT_FALSE(agent.onMesh());
  EXPECT_NEAR(agent.transform().position().z, 2.0f, 1e-4f);
  const auto& lines = host.log().Lines();
  const auto reports = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    // The text is matched up to the z coordinate only, since z is what changes as the agent walks.
    return line.find("Stray at (60.00, 0.00, ") != std::string::npos &&
           line.find("is off the navigation mesh") != std::string::npos;
  });
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace ds::testing

namespace ds::testing {
namespace {

// The docs promise level designers that a 2 m doorway lets agents through.
TEST(Doorways, TwoMetresLetAgentsThroughAndAGapNarrowerThanAnAgentDoesNot) {
  struct Case {
    float width;
    bool through;
  };
  for (const Case c : {Case{2.0f, true}, Case{3.0f, true}, Case{0.7f, false}}) {
    // Each width gets a host of its own, so the boxes of one case cannot block the gap of the
    // next.
    Host host{QuietOptions()};
    auto box = [&](glm::vec3 at, glm::vec3 size) {
      GameObject& o = host.world().CreateObject("Box");
      o.transform().SetPosition(at);
      o.AddComponent<BoxCollider>().size = size;
    };
    box({0, -0.5f, 0}, {30, 1, 30});
    // For a 2 m gap half is 1, so the left wall is centred at x = -8 and 14 m long, from -15 to
    // -1.
    const float half = c.width / 2;
    box({-7.5f - half / 2, 1.5f, 0}, {15 - half, 3, 0.4f});  // from x = -15 to the gap
    box({7.5f + half / 2, 1.5f, 0}, {15 - half, 3, 0.4f});   // from the gap to x = 15
    // No frame has run yet, so the query has to build the mesh by itself. The 0.7 m gap is
    // narrower than an agent of radius 0.4, which needs 0.8 m.
    const NavPath path = host.Service<NavigationWorld>().FindPath({0, 0, -5}, {0, 0, 5});
    EXPECT_EQ(!path.partial, c.through) << c.width << " m";
  }
}

}  // namespace
}  // namespace ds::testing
