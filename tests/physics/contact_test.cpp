/*
 * Drives colliders into, out of and against each other and checks the callbacks they get, as the
 * text lines that ContactLog collects. TriggerTest runs its cases once per kind of mover, so that
 * a body with a child collider, a bare collider and a dynamic body must all give the same events.
 * Take() empties a log, so a comparison covers just what came since the previous one, and a drain
 * left out would show old lines later. The last two tests build a new Host for each case, which
 * keeps one case's bodies out of the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/physics/physics_fixture.h"

namespace ds::testing {
namespace {

using ContactTest = PhysicsTest;
using Lines = std::vector<std::string>;

// The capsule sits on a child of a kinematic body, the static ball has a collider and no
// Rigidbody, and the dynamic ball has both on one object.
enum class Mover { KinematicCapsule, StaticBall, DynamicBall };

// A 2 x 2 x 2 trigger at the origin, and something walked through it along x.
class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<Mover> {
 protected:
  TriggerTest() : zone(Box("Zone", {0, 0, 0}, {2, 2, 2})), zoneLog(Log(zone)) {
    zone.GetComponent<BoxCollider>()->isTrigger = true;
  }
  // The object whose log gets the mover's calls, and the collider it moves.
  GameObject& MakeMover() {
    // In each case the collider's object is called "Ball", because the log writes the name of the
    // object that holds the collider. The zone's expected lines are thus the same for all three
    // movers, even where the body sits on a parent named "Player".
    switch (GetParam()) {
      case Mover::KinematicCapsule: {
        GameObject& player = world().CreateObject("Player");
        Body(player, 80.0f, true);
        GameObject& capsule = world().CreateObject("Ball", &player);
        auto& c = capsule.AddComponent<CapsuleCollider>();
        c.radius = 0.5f;
        // A height of twice the radius leaves no straight part, so this capsule has the same shape
        // as the balls of radius 0.5.
        c.height = 1.0f;
        return player;
      }
      case Mover::StaticBall:
        return Ball("Ball", {-3, 0, 0});
      case Mover::DynamicBall: {
        GameObject& ball = Ball("Ball", {-3, 0, 0});
        // With gravity on, the ball would sink between steps and the positions the tests set would
        // no longer decide the overlap.
        Body(ball).useGravity = false;
        return ball;
      }
    }
    return zone;
  }

  // Declared before zoneLog because members are initialised in this order, and Log(zone) needs the
  // zone to exist.
  GameObject& zone;
  ContactLog& zoneLog;
};

TEST_P(TriggerTest, EnterStayAndExitComeOnTheStepsTheyHappen) {
  GameObject& mover = MakeMover();
  ContactLog& moverLog = Log(mover);
  struct Beat {
    float x;  // the mover's centre; its half width is 0.5
    Lines zone, mover;
  };
  // The zone reaches 1 from the origin and the mover 0.5 from its centre, so they overlap while
  // |x| is below 1.5: -1.6 is outside, -1.2 inside, 2.0 outside again. The last beat jumps from
  // 3.0 straight to 0.5, which must count as a new entry and not as a stay.
  const std::vector<Beat> beats = {
      {-3.0f, {}, {}},
      {-1.6f, {}, {}},
      {-1.2f, {"enter Ball"}, {"enter Zone"}},
      {0.0f, {"stay Ball"}, {"stay Zone"}},
      {1.2f, {"stay Ball"}, {"stay Zone"}},
      {2.0f, {"exit Ball"}, {"exit Zone"}},
      {3.0f, {}, {}},
      {0.5f, {"enter Ball"}, {"enter Zone"}},
  };
  for (const Beat& beat : beats) {
    SCOPED_TRACE(beat.x);
    mover.transform().SetPosition({beat.x, 0, 0});
    Step();
    EXPECT_EQ(zoneLog.Take(), beat.zone);
    EXPECT_EQ(moverLog.Take(), beat.mover);
  }
}

TEST_P(TriggerTest, LeavingByDisablingOrDestroyingEndsTheOverlapAtOnce) {
  GameObject& mover = MakeMover();
  ContactLog& moverLog = Log(mover);
  mover.transform().SetPosition({0, 0, 0});
  Step();
  ASSERT_EQ(zoneLog.Take(), Lines{"enter Ball"});
  moverLog.Take();

  // Finds the ball's own collider or, for the capsule, the one on the child object.
  Collider& inner = *mover.GetComponentInChildren<Collider>();
  inner.SetEnabled(false);
  EXPECT_EQ(zoneLog.Take(), Lines{"exit Ball"}) << "before any further step";
  EXPECT_EQ(moverLog.Take(), Lines{"exit Zone"});
  // The exit was already given when the collider was disabled, so the next steps must not give it
  // again.
  Step(2);
  EXPECT_TRUE(zoneLog.Take().empty());

  inner.SetEnabled(true);
  Step();
  EXPECT_EQ(zoneLog.Take(), Lines{"enter Ball"});
  // For the capsule this destroys just the child, but for the balls it is the mover itself, along
  // with its log. From here on only zoneLog may be read.
  world().Destroy(inner.gameObject());
  // A frame of zero seconds adds no time for a physics step, so the exit has to come from the
  // destruction alone.
  host.Frame(0.0f);  // destruction comes at the end of the frame
  EXPECT_EQ(zoneLog.Take(), Lines{"exit Ball"});
  Step(2);
  EXPECT_TRUE(zoneLog.Take().empty());
}

// Standing still by the zone's corner (their boxes overlap either way), the
// mover leaves it by shrinking and comes back by growing, and a zone that is
// moved away leaves it too.
TEST_P(TriggerTest, ChangesInPlaceEnterAndLeave) {
  GameObject& mover = MakeMover();
  ContactLog& moverLog = Log(mover);
  // The zone's edge is at (1, 1), so the centre is sqrt(0.3² + 0.3²) = 0.424 away from it: within
  // a radius of 0.5 but beyond one of 0.3.
  mover.transform().SetPosition({1.3f, 1.3f, 0});
  Collider* inner = mover.GetComponentInChildren<Collider>();
  // The capsule keeps its height of 1 when shrunk to 0.3, which gives it a straight part from y =
  // 1.1 to 1.5. Its lower end is then sqrt(0.3² + 0.1²) = 0.316 from the edge, so it still gets
  // clear, by a mere 0.016.
  auto setRadius = [&](float r) {
    if (auto* ball = dynamic_cast<SphereCollider*>(inner)) ball->radius = r;
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(inner)) capsule->radius = r;
  };
  struct Beat {
    const char* change;
    std::function<void()> make;
    Lines zone;
  };
  const std::vector<Beat> beats = {
      {"placed", [] {}, {"enter Ball"}},
      {"still", [] {}, {"stay Ball"}},
      {"still again", [] {}, {"stay Ball"}},
      {"shrunk", [&] { setRadius(0.3f); }, {"exit Ball"}},
      {"shrunk still", [] {}, {}},
      {"grown", [&] { setRadius(0.5f); }, {"enter Ball"}},
      {"zone moved away",
       [&] {
         zone.transform().SetPosition({-5, 0, 0});
       },
       {"exit Ball"}},
      {"zone back",
       [&] {
         zone.transform().SetPosition({0, 0, 0});
       },
       {"enter Ball"}},
  };
  for (const Beat& beat : beats) {
    SCOPED_TRACE(beat.change);
    beat.make();
    Step();
    EXPECT_EQ(zoneLog.Take(), beat.zone);
    moverLog.Take();
  }
}

// GoogleTest appends this text to each test's name; names must be unique and made of letters,
// digits and underscores.
std::string MoverName(const ::testing::TestParamInfo<Mover>& info) {
  switch (info.param) {
    case Mover::KinematicCapsule:
      return "KinematicCapsule";
    case Mover::StaticBall:
      return "StaticBall";
    case Mover::DynamicBall:
      return "DynamicBall";
  }
  return "?";
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest,
                         ::testing::Values(Mover::KinematicCapsule, Mover::StaticBall,
                                           Mover::DynamicBall),
                         MoverName);

TEST_F(ContactTest, ADisabledTriggerSaysGoodbyeToWhatIsInside) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  GameObject& a = Ball("A", {0.5f, 0, 0});
  GameObject& b = Ball("B", {-0.5f, 0, 0});
  ContactLog& zoneLog = Log(zone);
  ContactLog& aLog = Log(a);
  Step();
  // The lines are compared in order too: A, made first, is reported first.
  EXPECT_EQ(zoneLog.Take(), (Lines{"enter A", "enter B"}));

  // No step follows before the check, so A's exit must come from SetActive itself. A's log was not
  // drained after the step, which is why its enter line is still there.
  zone.SetActive(false);
  EXPECT_EQ(aLog.Take(), (Lines{"enter Zone", "exit Zone"}));
  EXPECT_TRUE(zoneLog.Take().empty()) << "the inactive trigger hears nothing";
  zone.SetActive(true);
  Step();
  EXPECT_EQ(zoneLog.Take(), (Lines{"enter A", "enter B"})) << "back on, it meets them anew";
  world().Destroy(b);  // at the end of the frame, after its physics step
  Step();
  EXPECT_EQ(zoneLog.Take(), (Lines{"stay A", "stay B", "exit B"}));
  Step();
  EXPECT_EQ(zoneLog.Take(), (Lines{"stay A"}));
}

TEST_F(ContactTest, ABodysOwnTriggerTravelsWithItAndIgnoresItsColliders) {
  GameObject& player = Ball("Player", {0, 0, 0});
  Rigidbody& body = Body(player);
  body.useGravity = false;
  GameObject& reach = world().CreateObject("Reach", &player);
  auto& sphere = reach.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 1.5f;
  ContactLog& log = Log(player);
  // It has no body and its half width is 0.1, so the trigger of radius 1.5 should meet it when the
  // player's centre is at 6 - 1.5 - 0.1 = 4.4.
  Box("Pickup", {6, 0, 0}, glm::vec3(0.2f));

  body.SetVelocity({2, 0, 0});
  std::vector<std::string> lines;
  // Covering 4.4 at a speed of 2 takes 2.2 seconds, or 110 steps of 0.02. The limit of 150 ends
  // the loop if no event comes. Were the player's own ball reported, the loop would stop at once
  // with the wrong line.
  for (int i = 0; i < 150 && lines.empty(); ++i) {
    Step();
    lines = log.Take();
  }
  EXPECT_EQ(lines, Lines{"enter Pickup"}) << "never the player's own ball";
  // The tolerance is the distance covered in two steps at speed 2.
  EXPECT_NEAR(player.transform().position().x, 6.0f - 1.5f - 0.1f, 2 * dt() * 2.0f);
}

TEST_F(ContactTest, CollisionEnterComesOnceWithTheSpeedOfImpact) {
  GameObject& floor = Floor();
  ContactLog& floorLog = Log(floor);
  GameObject& ball = Ball("Ball", {0, 0.5f + 1.25f, 0});
  Body(ball);
  ContactLog& ballLog = Log(ball);

  // Long enough for the ball to land and lie on the floor, where lasting contact must not add a
  // second hit.
  Step(150);
  EXPECT_EQ(ballLog.Take(), Lines{"hit Floor"});
  EXPECT_EQ(floorLog.Take(), Lines{"hit Ball"});
  ASSERT_EQ(ballLog.collisions.size(), 1u);
  const Collision& hit = ballLog.collisions[0];
  // Falling 1.25 from rest gives sqrt(2 * 9.81 * 1.25), about 4.95.
  EXPECT_NEAR(hit.relativeSpeed, std::sqrt(2.0f * 9.81f * 1.25f), 0.25f);
  EXPECT_EQ(hit.gameObject, &floor);
  // A collision describes the other side: the ball sees a floor without a body, while the floor
  // sees the ball's Rigidbody.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
  EXPECT_EQ(floorLog.collisions[0].rigidbody, ball.GetComponent<Rigidbody>());
  EXPECT_NEAR(floorLog.collisions[0].relativeSpeed, hit.relativeSpeed, 1e-5f);
}

// Still colliders sleep in Bullet; one placed or moved against a crate that
// is asleep must still be met where it is now.
TEST_F(ContactTest, ASleepingBodyMeetsAStillColliderPlacedOrMovedAgainstIt) {
  for (bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved against it" : "placed against it");
    Host fresh(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false});
    World& w = fresh.world();
    const float step = fresh.clock().fixedDeltaTime();
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {40, 1, 40};
    GameObject& crate = w.CreateObject("Crate");
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    ContactLog& log = crate.AddComponent<ContactLog>();
    GameObject* wall = nullptr;
    if (moved) {
      wall = &w.CreateObject("Wall");
      wall->transform().SetPosition({5, 0.5f, 0});
      wall->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 300; ++i) fresh.Frame(step);
    // Without a sleeping crate the rest of the case would prove nothing.
    ASSERT_TRUE(body.IsSleeping());
    log.Take();

    if (!moved) {
      wall = &w.CreateObject("Wall");
      wall->AddComponent<BoxCollider>();
    }
    // The crate's side is at x = 0.5 and the wall's at 0.99 - 0.5 = 0.49, so they overlap by 0.01.
    wall->transform().SetPosition({0.99f, 0.5f, 0});
    // Queries see moved objects without a step, so this ray can take in the wall's new place
    // before the step does. The contact must be found all the same.
    fresh.Service<PhysicsWorld>().Raycast({0, 5, 0}, {0, -1, 0}, 10.0f);
    for (int i = 0; i < 3; ++i) fresh.Frame(step);
    EXPECT_EQ(log.Take(), Lines{"hit Wall"});
  }
}

TEST_F(ContactTest, IgnoredLayersAndPairsPassThroughEachOther) {
  struct Case {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*ignore)(PhysicsWorld&, Collider& ball, Collider& floor);
  };
  const Case cases[] = {{"layers",
                         [](PhysicsWorld& p, Collider&, Collider&) {
                           // Set as (9, 8) and asked as (8, 9): the order of the layers must not
                           // matter.
                           p.IgnoreLayerCollision(9, 8);
                           EXPECT_TRUE(p.GetIgnoreLayerCollision(8, 9));
                         }},
                        {"pair", [](PhysicsWorld& p, Collider& ball, Collider& floor) {
                           p.IgnoreCollision(floor, ball);
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host h(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false});
    PhysicsWorld& p = h.Service<PhysicsWorld>();
    auto make = [&](const char* name, glm::vec3 at, float size, int layer) -> GameObject& {
      GameObject& o = h.world().CreateObject(name);
      o.transform().SetPosition(at);
      o.SetLayer(layer);
      o.AddComponent<BoxCollider>().size = glm::vec3(size, 1.0f, size);
      return o;
    };
    GameObject& floor = make("Floor", {0, -0.5f, 0}, 40.0f, 9);
    GameObject& ghost = make("Ghost", {0, 2, 0}, 1.0f, 8);
    GameObject& crate = make("Crate", {3, 2, 0}, 1.0f, 0);
    ghost.AddComponent<Rigidbody>();
    crate.AddComponent<Rigidbody>();
    // After 0.4 seconds the boxes have fallen about 0.8 and are still clear of the floor, so the
    // ignore rule is applied to bodies already in motion.
    h.RunFrames(20, 0.02f);

    c.ignore(p, *ghost.GetComponent<Collider>(), *floor.GetComponent<Collider>());
    h.RunFrames(100, 0.02f);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    // The crate, on layer 0 and in no ignored pair, must still land, which shows that the floor is
    // solid for others.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  }
}

}  // namespace
}  // namespace ds::testing
