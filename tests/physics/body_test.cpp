/*
 * Steps rigid bodies through the physics world and compares the result with motion worked out by
 * hand: falls, forces, kinematic pushes, compound bodies, time scale and ragdolls. Tests on the
 * fixture place objects, give them bodies and advance the world with Step. Three tests build fresh
 * hosts instead, to control what else is in the world or to repeat a run from the same start.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "tests/physics/physics_fixture.h"

namespace ds::testing {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
  Floor();
  GameObject& ball = Ball("Ball", {0, 5, 0});
  Rigidbody& body = Body(ball);

  Step(25);  // half a second of free fall
  // With t at 0.5 the fall is 1.226 and the speed 4.905. Adding up whole steps, with speed updated
  // before position, would give 1.275, which the tolerance of 0.05 still admits.
  float t = 25 * dt();
  EXPECT_NEAR(ball.transform().position().y, 5.0f - 0.5f * 9.81f * t * t, 0.05f);
  EXPECT_NEAR(body.velocity().y, -9.81f * t, 0.01f);

  Step(200);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
  // Lying still is not yet sleeping: the body gets four more seconds at rest before it is asked.
  Step(200);
  EXPECT_TRUE(body.IsSleeping());
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirOwnRules) {
  struct Case {
    ForceMode mode;
    float afterOneStep;  // speed along x, from 10 units on a 2 kg body
  };
  // With a step of 0.02 the four speeds are 0.1, 0.2, 5 and 10: the first two modes scale with the
  // step, and only Force and Impulse divide by the mass.
  const float step = dt();
  for (const Case& c :
       {Case{ForceMode::Force, 10.0f / 2.0f * step}, Case{ForceMode::Acceleration, 10.0f * step},
        Case{ForceMode::Impulse, 10.0f / 2.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
    SCOPED_TRACE(int(c.mode));
    GameObject& o = Ball("Ball", {0, 0, 0});
    Rigidbody& body = Body(o, 2.0f);
    body.useGravity = false;
    body.AddForce({10, 0, 0}, c.mode);
    Step();
    EXPECT_NEAR(body.velocity().x, c.afterOneStep, 1e-4f);
    // Without drag in the expected value, a second step must neither add the push again nor lose
    // the speed.
    Step();
    EXPECT_NEAR(body.velocity().x, c.afterOneStep, 1e-4f) << "a force lasts one step";
    // The next case puts its ball at the same spot, so this one is removed and a step run before
    // that.
    world().Destroy(o);
    Step();
  }
}

TEST_F(BodyTest, RelativeTorqueTurnsAboutTheBodysOwnAxes) {
  GameObject& o = Box("Crate", {0, 0, 0});
  // A quarter turn about +y takes the body's own x axis to the world's -z, which is why the
  // relative torque below reads as -1 on z.
  o.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Rigidbody& body = Body(o);
  body.useGravity = false;
  body.angularDrag = 0.0f;

  // VelocityChange leaves mass and inertia out and shows at once, so a torque of 1 reads as 1
  // radian a second without a step.
  body.AddTorque({1, 0, 0}, ForceMode::VelocityChange);
  glm::vec3 w = body.angularVelocity();
  EXPECT_NEAR(w.x, 1.0f, 1e-4f);
  // Cleared so that the next reading holds the relative torque alone.
  body.SetAngularVelocity({0, 0, 0});
  body.AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
  w = body.angularVelocity();
  EXPECT_NEAR(w.x, 0.0f, 1e-4f);
  EXPECT_NEAR(w.z, -1.0f, 1e-4f);
}

// Also when rays look at the world between the steps: with a dynamic body
// about, a kinematic body moved for a query finds its pairs as it moves
// rather than in the step.
class KinematicPush : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KinematicPush, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  const bool raysBetweenSteps = GetParam();
  Floor();
  GameObject& pusher = Box("Pusher", {-3, 0.5f, 0});
  Body(pusher, 1.0f, true);
  GameObject& crate = Box("Crate", {0, 0.5f, 0});
  Body(crate);
  Step(20);
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f) << "no gravity on kinematic bodies";

  for (int i = 0; i < 100; ++i) {
    pusher.transform().Translate({0.05f, 0, 0});
    if (raysBetweenSteps) {
      // Cast after the move and before the step, which makes the query deal with the moved
      // transform first.
      ASSERT_TRUE(physics().Raycast({-10, 0.5f, 0.2f}, {1, 0, 0}, 30.0f).has_value());
    }
    Step();
  }
  // A hundred moves of 0.05 take the pusher from -3 to 2, past the place where the crate stood, so
  // the crate can be ahead of it only by having been pushed.
  EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
  EXPECT_GT(crate.transform().position().x, 2.5f);
}
// Runs the test once for each value of the flag, under a readable name.
INSTANTIATE_TEST_SUITE_P(Table, KinematicPush, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("RaysBetweenSteps")
                                             : std::string("StepsOnly");
                         });

// Kinematic velocities are worked out late while nothing dynamic is awake:
// they must read as they do with a dynamic body around, and a hit box let
// go as a ragdoll keeps the speed it was animated at.
TEST_F(BodyTest, AKinematicBodyMovesAtTheSpeedItIsAnimatedAt) {
  struct Case {
    const char* name;
    bool dynamicAround;   // an awake ball far away
    bool movedSinceStep;  // released after one more move, before the step
  };
  const Case cases[] = {
      {"alone, released after a step", false, false},
      {"alone, released after a move", false, true},
      {"with a ball, released after a step", true, false},
      {"with a ball, released after a move", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that the ball of one case is not around in another that should
    // be alone.
    Host fresh(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false});
    World& w = fresh.world();
    const float step = fresh.clock().fixedDeltaTime();
    // Each frame is as long as the fixed step, so that frames and physics steps go together.
    auto run = [&](int n) {
      for (int i = 0; i < n; ++i) fresh.Frame(step);
    };
    if (c.dynamicAround) {
      GameObject& ball = w.CreateObject("Ball");
      ball.transform().SetPosition({100, 0, 0});
      ball.AddComponent<SphereCollider>();
      ball.AddComponent<Rigidbody>().useGravity = false;
    }
    GameObject& bone = w.CreateObject("Bone");
    bone.AddComponent<BoxCollider>();
    Rigidbody& body = bone.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.SetKinematic(true);
    run(5);
    EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 1e-3f) << "standing";

    const float speed = 3.0f;  // along x
    for (int i = 0; i < 10; ++i) {
      // At a step of 0.02 this is 0.06 a frame, and 0.06 over 0.02 gives back the speed of 3.
      bone.transform().Translate({speed * step, 0, 0});
      run(1);
    }
    EXPECT_NEAR(body.velocity().x, speed, 1e-2f);
    // Leaves one move that no step has seen yet when the body is let go. The start is measured
    // after it, so both kinds of release should cover the same 10 * 0.06 = 0.6.
    if (c.movedSinceStep) bone.transform().Translate({speed * step, 0, 0});
    const float from = bone.transform().position().x;
    body.SetKinematic(false);
    run(10);
    EXPECT_NEAR(bone.transform().position().x - from, 10 * speed * step, 0.02f)
        << "keeps its speed as it is let go";
  }
}

// Kinematic bodies moved while nothing dynamic is around look for no contact
// pairs; a crate dropped later must still land on them, whether or not a
// query saw them move.
TEST_F(BodyTest, ACrateDroppedLaterLandsOnAKinematicBodyMovedWhileAlone) {
  for (bool queried : {false, true}) {
    SCOPED_TRACE(queried ? "with a ray after each move" : "without queries");
    Host fresh(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false});
    World& w = fresh.world();
    const float step = fresh.clock().fixedDeltaTime();
    GameObject& lift = w.CreateObject("Lift");
    lift.AddComponent<BoxCollider>().size = {2, 1, 2};
    lift.AddComponent<Rigidbody>().SetKinematic(true);
    // Thirty moves of 0.1 bring the lift to x = 3, right under the place where the crate is
    // dropped.
    for (int i = 0; i < 30; ++i) {
      lift.transform().Translate({0.1f, 0, 0});
      // Passes well above the lift and its result is not used; the query itself is what matters.
      if (queried) fresh.Service<PhysicsWorld>().Raycast({-10, 5, 0}, {1, 0, 0}, 20.0f);
      fresh.Frame(step);
    }
    GameObject& crate = w.CreateObject("Crate");
    crate.transform().SetPosition({3, 2, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    // Asks again before the first step the crate takes part in.
    if (queried) fresh.Service<PhysicsWorld>().Raycast({3, 5, 0}, {0, -1, 0}, 10.0f);
    for (int i = 0; i < 120; ++i) fresh.Frame(step);
    // The lift is 1 high and centred on 0, so its top is at 0.5, and the crate's centre comes to
    // rest half a unit above that.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f) << "rests on the lift's top";
  }
}

TEST_F(BodyTest, MovingADynamicBodyTeleportsIt) {
  GameObject& ball = Ball("Ball", {0, 10, 0});
  Body(ball);
  // Lets the ball gather some speed, about 2 units a second, before it is moved.
  Step(10);
  ball.transform().SetPosition({5, 20, 0});
  Step();
  EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-4f);
  // Even if that speed is kept, one step adds a fall of only some 0.04, which stays above 19.9.
  EXPECT_GT(ball.transform().position().y, 19.9f);
}

TEST_F(BodyTest, ABodyGathersTheCollidersBelowItUpToTheNextBody) {
  Floor();
  GameObject& cart = world().CreateObject("Cart");
  cart.transform().SetPosition({0, 3, 0});
  Body(cart, 10.0f);
  // Has no body of its own, so its box counts as part of the cart, which has no collider at its
  // own origin.
  Box("Wheel", {0, 2, 0}, glm::vec3(1.0f), &cart);  // one below the cart's origin
  GameObject& rider = Box("Rider", {0, 6, 0}, glm::vec3(1.0f), &cart);
  Body(rider);

  Step(150);
  // The wheel's centre rests at 0.5 and the cart's origin is one above it. The rider ends at the
  // same height, on the wheel's top at 1.0 plus half its own size; fixed to the cart it would be
  // at 4.5.
  EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.03f) << "rests on its wheel";
  // Its own body: it falls onto the wheel instead of riding three above it.
  EXPECT_NEAR(rider.transform().position().y, 1.5f, 0.05f);
}

TEST_F(BodyTest, TimeScaleSlowsAndStopsTheWorld) {
  GameObject& ball = Ball("Ball", {0, 100, 0});
  Rigidbody& body = Body(ball);
  body.useGravity = false;
  body.SetVelocity({0, 0, 10});

  host.clock().SetTimeScale(0.0f);
  host.RunFrames(60, 1.0f / 60.0f);
  // Exact, because at a scale of 0 no step at all should run.
  EXPECT_EQ(ball.transform().position().z, 0.0f);
  host.clock().SetTimeScale(0.5f);
  host.RunFrames(60, 1.0f / 60.0f);
  // One second of frames at half speed is 0.5 s, or 5 units at speed 10. A step moves the ball
  // 0.2, so the tolerance allows for one step still due.
  EXPECT_NEAR(ball.transform().position().z, 5.0f, 0.21f);
}

TEST_F(BodyTest, ARagdollHoldsItsPoseUntilReleased) {
  Floor();
  GameObject& enemy = world().CreateObject("Enemy");
  GameObject& hips = Box("Hips", {0, 1, 0}, {0.4f, 0.3f, 0.3f}, &enemy);
  GameObject& head = Box("Head", {0.4f, 1.6f, 0}, {0.3f, 0.3f, 0.3f}, &hips);
  Body(hips, 20.0f, true);
  Body(head, 5.0f, true);

  Step(50);
  EXPECT_NEAR(hips.transform().position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(head.transform().position().y, 1.6f, 1e-5f);

  // Taken while the pose is still held: the offset of 0.4 and 0.6 makes it about 0.72, the length
  // the joint must keep through the fall.
  const float neck = glm::distance(head.transform().position(), hips.transform().position());
  physics().SetRagdollKinematic(enemy, false);
  Step(150);
  EXPECT_LT(hips.transform().position().y, 0.4f);
  EXPECT_LT(head.transform().position().y, 1.0f);
  EXPECT_NEAR(glm::distance(head.transform().position(), hips.transform().position()), neck, 0.05f)
      << "the neck holds";

  // Made kinematic before it is moved, so that the new position holds instead of being the start
  // of another fall.
  physics().SetRagdollKinematic(enemy, true);
  hips.transform().SetPosition({0, 1, 0});
  Step(20);
  EXPECT_NEAR(hips.transform().position().y, 1.0f, 1e-5f) << "animated again";
}

TEST_F(BodyTest, AFallenRagdollSettlesAndSleeps) {
  // An enemy's skeleton: hips, spine, head and arms above, legs below, each
  // bone hanging from the one it moves with, the bones touching.
  Floor();
  GameObject& enemy = world().CreateObject("Enemy");
  GameObject& hips = Box("Hips", {0, 1, 0}, {0.35f, 0.25f, 0.25f}, &enemy);
  GameObject& spine = Box("Spine", {0, 1.35f, 0}, {0.4f, 0.45f, 0.25f}, &hips);
  // Hips and spine are made first because the other bones need them as parents.
  std::vector<GameObject*> bones{&hips,
                                 &spine,
                                 &Box("Head", {0, 1.75f, 0}, {0.28f, 0.28f, 0.28f}, &spine),
                                 &Box("ArmL", {-0.35f, 1.35f, 0}, {0.14f, 0.6f, 0.14f}, &spine),
                                 &Box("ArmR", {0.35f, 1.35f, 0}, {0.14f, 0.6f, 0.14f}, &spine),
                                 &Box("LegL", {-0.12f, 0.45f, 0}, {0.18f, 0.9f, 0.18f}, &hips),
                                 &Box("LegR", {0.12f, 0.45f, 0}, {0.18f, 0.9f, 0.18f}, &hips)};
  // The bodies go on once the whole skeleton is in place, and all start kinematic, so nothing
  // falls until the release below.
  for (GameObject* bone : bones) Body(*bone, 5.0f, true);
  Step(5);

  physics().SetRagdollKinematic(enemy, false);
  Step(300);  // six seconds: fallen, still, asleep
  // Asks every bone, since a single one still twitching would mean the ragdoll has not settled.
  for (GameObject* bone : bones) {
    EXPECT_TRUE(bone->GetComponent<Rigidbody>()->IsSleeping()) << bone->name();
  }
}

TEST_F(BodyTest, TwoRunsOfOneSceneRepeatExactly) {
  auto run = [](std::vector<glm::vec3>& out) {
    // Same seed and an empty world each time, so nothing carries over from the first run to the
    // second.
    Host h(HostOptions{.seed = 7, .contentDir = {}, .echoLog = false});
    GameObject& floor = h.world().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {40, 1, 40};
    std::vector<GameObject*> crates;
    for (int i = 0; i < 12; ++i) {
      GameObject& c = h.world().CreateObject("Crate");
      // Staggered and tilted so that the crates tumble over each other: number 5 starts at (0.6,
      // 6.5, 0.2), pitched 35 and turned 65 degrees.
      c.transform().SetPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
      c.transform().SetLocalEulerAngles({float(i) * 7.0f, float(i) * 13.0f, 0});
      c.AddComponent<BoxCollider>();
      c.AddComponent<Rigidbody>();
      crates.push_back(&c);
    }
    h.RunFrames(150, 0.02f);
    // Copies the positions out while the host is alive; the crates go with it when the lambda
    // returns.
    for (GameObject* c : crates) out.push_back(c->transform().position());
  };
  std::vector<glm::vec3> first, second;
  run(first);
  run(second);
  // No tolerance: a difference in the last bit of one coordinate fails the test.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace ds::testing
