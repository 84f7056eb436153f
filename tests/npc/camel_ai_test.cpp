#include <cmath>
#include <initializer_list>

#include "npc/camel_ai.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/fps/weapon_hits.h"
#include "tests/npc/npc_scene.h"

namespace ds::testing {
namespace {

// A camel with its agent (stopping half a unit short) and animator, and its
// way-points; the player stands well away. The way-points lie along one axis
// from the camel, so the legs end exactly half a unit short.
class CamelTest : public NpcScene {
 protected:
  CamelTest() { MovePlayer({0, 0, -50}); }

  CamelAi& Place(std::initializer_list<glm::vec3> points) {
    GameObject& object = world().CreateObject("Camel");
    // The animal runs before its agent in a frame: it sees what the agent
    // did in the frame before.
    CamelAi& camel = object.AddComponent<CamelAi>();
    for (glm::vec3 p : points) {
      GameObject& point = world().CreateObject("WayPoint");
      point.transform().SetPosition(p);
      camel.WayPoints.push_back(&point);
    }
    NavAgent& agent = object.AddComponent<NavAgent>();
    agent.speed = 2.0f;
    agent.stoppingDistance = 0.5f;
    object.AddComponent<Animator>();
    return camel;
  }

  static NavAgent& Agent(CamelAi& c) { return *c.gameObject().GetComponent<NavAgent>(); }
  static Animator& Anim(CamelAi& c) { return *c.gameObject().GetComponent<Animator>(); }
  static bool Resting(CamelAi& c) {
    return Anim(c).GetBool("idle") && !Anim(c).GetBool("walk") && !Anim(c).GetBool("run");
  }
  static bool Walking(CamelAi& c) {
    return Anim(c).GetBool("walk") && !Anim(c).GetBool("run") && !Anim(c).GetBool("idle");
  }
  static glm::vec3 Point(CamelAi& c, int i) { return c.WayPoints[i]->transform().position(); }
  double Now() const { return host.clock().time(); }

  // Runs frames until `done` holds or `seconds` have passed; the time it took.
  template <class F>
  double RunUntil(F done, double seconds) {
    const double start = Now();
    while (!done() && Now() - start < seconds) Frame();
    return Now() - start;
  }
};

TEST_F(CamelTest, ItWalksToAWayPointRestsFiveToFourteenSecondsAndWalksOn) {
  CamelAi& camel = Place({{8, 0, 0}, {-8, 0, 0}, {3, 0, 0}});
  Frame();
  ASSERT_TRUE(Walking(camel));
  EXPECT_EQ(Agent(camel).destination(), Point(camel, camel.randompoint));

  for (int leg = 0; leg < 4; ++leg) {
    SCOPED_TRACE(leg);
    const int target = camel.randompoint;
    RunUntil([&] { return Resting(camel); }, 30);
    ASSERT_TRUE(Resting(camel));
    EXPECT_LE(Agent(camel).remainingDistance(), Agent(camel).stoppingDistance);
    EXPECT_LE(glm::distance(camel.transform().position(), Point(camel, target)), 0.51f);
    const double rest = RunUntil([&] { return Walking(camel); }, 30);
    EXPECT_GE(rest, 5.0 - 1e-6);
    EXPECT_LE(rest, 14.0 + 2 * kFrame);
    EXPECT_NEAR(rest, std::round(rest), 2 * kFrame) << "a whole number of seconds";
    EXPECT_EQ(Agent(camel).destination(), Point(camel, camel.randompoint));
    EXPECT_FALSE(camel.onetime);
  }
}

// The one way-point keeps coming up again: the animal stands there,
// alternating its rest and walk parameters.
TEST_F(CamelTest, WithOneWayPointItRestsThereOverAndOver) {
  CamelAi& camel = Place({{0, 0, 6}});
  RunUntil([&] { return Resting(camel); }, 10);
  ASSERT_TRUE(Resting(camel));
  const glm::vec3 there = camel.transform().position();
  for (int rest = 0; rest < 3; ++rest) {
    SCOPED_TRACE(rest);
    RunUntil([&] { return Walking(camel); }, 15);
    EXPECT_TRUE(Walking(camel));
    EXPECT_EQ(camel.randompoint, 0);
    RunUntil([&] { return Resting(camel); }, 1);
    EXPECT_TRUE(Resting(camel)) << "it is there already";
    EXPECT_LT(glm::distance(camel.transform().position(), there), 0.01f);
  }
}

// The fault that was mended: an animal inside its stopping distance while
// still on the move used to be sent on and never rested again.
TEST_F(CamelTest, OneThatArrivesStillMovingRestsOnceItHasStopped) {
  CamelAi& camel = Place({{0, 0, 10}});
  RunSeconds(2);
  ASSERT_TRUE(Walking(camel));
  ASSERT_NE(Agent(camel).velocity(), glm::vec3(0));
  // It reaches the point, still walking: it comes within a longer stopping
  // distance before it has slowed down.
  Agent(camel).stoppingDistance = Agent(camel).remainingDistance() + 1.0f;
  Frame();
  EXPECT_FALSE(Resting(camel)) << "still moving: no rest yet";
  RunUntil([&] { return Resting(camel); }, 5);
  EXPECT_TRUE(Resting(camel));
  EXPECT_TRUE(camel.onetime);
  RunUntil([&] { return Walking(camel); }, 15);
  EXPECT_TRUE(Walking(camel)) << "and it walks on after the rest";
}

TEST_F(CamelTest, AShotMakesItRunToItsWayPointAndEveryLaterLegKeepsTheSpeed) {
  CamelAi& camel = Place({{10, 0, 0}, {-10, 0, 0}});
  RunSeconds(1);
  const int before = camel.randompoint;
  DeliverHit(camel.gameObject(), Hit{.damage = 30, .fromPlayer = true});
  EXPECT_TRUE(Anim(camel).GetBool("run"));
  EXPECT_FALSE(Anim(camel).GetBool("walk"));
  EXPECT_FALSE(Anim(camel).GetBool("idle"));
  EXPECT_EQ(Agent(camel).speed, 5.0f);
  EXPECT_EQ(Agent(camel).destination(), Point(camel, before)) << "runs on to where it was going";

  RunUntil([&] { return Resting(camel); }, 10);
  ASSERT_TRUE(Resting(camel));
  RunUntil([&] { return Walking(camel); }, 15);
  ASSERT_TRUE(Walking(camel));
  EXPECT_EQ(Agent(camel).speed, 5.0f) << "the walk is not slowed back down";
}

TEST_F(CamelTest, ARunDuringARestIsCutShortWhenThatRestEnds) {
  CamelAi& camel = Place({{6, 0, 0}, {-6, 0, 0}});
  RunUntil([&] { return Resting(camel); }, 10);
  ASSERT_TRUE(Resting(camel));
  const double restStarted = Now();
  RunSeconds(1);
  camel.Run();  // to the way-point it rests at, and a new one is picked
  EXPECT_TRUE(Anim(camel).GetBool("run"));
  EXPECT_EQ(Agent(camel).speed, 5.0f);
  RunUntil([&] { return Walking(camel); }, 15);
  // The rest that was under way still ends in its time and sends it on.
  EXPECT_TRUE(Walking(camel));
  EXPECT_GE(Now() - restStarted, 5.0 - 1e-6);
  EXPECT_LE(Now() - restStarted, 14.0 + 2 * kFrame);
  EXPECT_EQ(Agent(camel).destination(), Point(camel, camel.randompoint));
}

TEST_F(CamelTest, OnlyThePlayersShotsMakeItBolt) {
  const struct {
    const char* name;
    Hit hit;
    bool runs;
  } cases[] = {
      {"a player's shot", Hit{.fromPlayer = true}, true},
      {"an enemy's shot", Hit{}, false},
      {"the player's grenade", Hit{.fromPlayer = true, .explosion = true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CamelAi& camel = Place({{10, 0, 0}});
    Frame();
    DeliverHit(camel.gameObject(), c.hit);
    EXPECT_EQ(Anim(camel).GetBool("run"), c.runs);
    world().Destroy(camel.gameObject());
    Frame();
  }
}

TEST_F(CamelTest, WithoutWayPointsItStandsStillAndSaysWhy) {
  CamelAi& camel = Place({});
  RunSeconds(1);
  camel.Run();
  RunSeconds(1);
  EXPECT_EQ(camel.transform().position(), glm::vec3(0));
  EXPECT_TRUE(host.log().Contains("no WayPoints"));
  EXPECT_FALSE(host.log().Contains("Missing reference"));
}

}  // namespace
}  // namespace ds::testing
