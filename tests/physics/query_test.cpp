/*
 * Checks what rays, sphere casts and overlap spheres find: which collider, at what distance, and
 * which are left out by layer, trigger setting or caster. Many tests query straight after building
 * or moving objects, without a step, because queries must see the present transforms; a changed
 * scale is the exception and is tested after a step. The later tests move whole hierarchies and
 * read the list of moved objects that the physics world relies on. Expected distances are worked
 * out from the shapes' sizes, so changing a position or size means changing the numbers with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tests/physics/physics_fixture.h"

namespace ds::testing {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayReportsTheNearestColliderWithPointNormalDistanceAndBody) {
  GameObject& far = Box("Far", {0, 0, 10});
  GameObject& near = Box("Near", {0, 0, 5});
  Rigidbody& body = Body(near, 1.0f, true);
  Box("Behind", {0, 0, -5});

  // The direction has length 2, yet the distance must come out in world units: the near face is at
  // 5 - 0.5 = 4.5. The box behind the start must not count.
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), &near);
  EXPECT_EQ(hit->rigidbody, &body);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  // Starts beyond the near box, which ends at z = 5.5, so the far one is next.
  auto beyond = physics().Raycast({0, 0, 6}, {0, 0, 1});
  ASSERT_TRUE(beyond);
  EXPECT_EQ(&beyond->collider->gameObject(), &far);
  EXPECT_EQ(beyond->rigidbody, nullptr);
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f)) << "stops at its maximum distance";
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";
}

TEST_F(QueryTest, RaySkipsMaskedLayersAndTriggersUnlessAsked) {
  GameObject& zone = Box("Zone", {0, 0, 3});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  GameObject& glass = Box("Glass", {0, 0, 5});
  glass.SetLayer(8);
  GameObject& wall = Box("Wall", {0, 0, 7});

  // Gives the name of the first object hit, or "none", so each check below reads as one mask and
  // one trigger setting. Along the ray come the trigger, then the glass on layer 8, then the wall.
  auto name = [&](std::uint32_t mask, QueryTriggers triggers) {
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, mask, triggers);
    return hit ? hit->collider->gameObject().name() : std::string("none");
  };
  EXPECT_EQ(name(kAllLayers, QueryTriggers::Ignore), "Glass");
  EXPECT_EQ(name(kAllLayers, QueryTriggers::Collide), "Zone");
  EXPECT_EQ(name(~LayerBit(8), QueryTriggers::Ignore), "Wall");
  EXPECT_EQ(name(LayerBit(8), QueryTriggers::Ignore), "Glass");
  wall.SetLayer(2);  // ignores rays by default
  // From z = 6 the glass is already behind, which leaves the wall as the only thing the ray could
  // meet.
  EXPECT_EQ(physics().Raycast({0, 0, 6}, {0, 0, 1}), std::nullopt);
}

TEST_F(QueryTest, RaySeesObjectsMovedThisFrameAndNeverDisabledOnes) {
  GameObject& target = Box("Target", {0, 0, 5});
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}));

  target.transform().SetPosition({10, 0, 5});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1})) << "moved away without a step";
  EXPECT_TRUE(physics().Raycast({10, 0, 0}, {0, 0, 1}));

  target.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics().Raycast({10, 0, 0}, {0, 0, 1}));
  // Switched back on first, so that the next miss is due to the inactive object and not to the
  // disabled collider.
  target.GetComponent<BoxCollider>()->SetEnabled(true);
  target.SetActive(false);
  EXPECT_FALSE(physics().Raycast({10, 0, 0}, {0, 0, 1}));
  target.SetActive(true);
  EXPECT_TRUE(physics().Raycast({10, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, FastBulletsNeverPassThroughAThinWall) {
  Box("Wall", {0, 1, 20}, {6, 3, 0.05f});
  // Rays from many places just in front of the wall, some grazing its edge.
  for (float x = -2.9f; x <= 2.9f; x += 0.29f) {
    auto hit = physics().Raycast({x, 1, 0}, {0, 0, 1}, 500.0f);
    ASSERT_TRUE(hit) << x;
    // The wall is 0.05 thick, so its front face is at 20 - 0.025. The ray's length of 500 must not
    // cost precision.
    EXPECT_NEAR(hit->distance, 19.975f, 1e-3f);
  }
}

TEST_F(QueryTest, RaysMeetEachShapeWhereItsSurfaceIs) {
  GameObject& box = Box("Box", {0, 0, 0}, {2, 2, 2});
  // Turned by 45 degrees, the box points an edge at each axis, sqrt(2) from its centre, instead of
  // a flat face at 1.
  box.transform().SetLocalEulerAngles({0, 45, 0});
  Ball("Ball", {10, 0, 0}, 1.0f);
  GameObject& pill = world().CreateObject("Pill");
  pill.transform().SetPosition({20, 0, 0});
  auto& capsule = pill.AddComponent<CapsuleCollider>();
  capsule.radius = 0.5f;
  capsule.height = 3.0f;  // caps centred at y = +-1
  GameObject& log = world().CreateObject("Log");
  log.transform().SetPosition({30, 0, 0});
  auto& lying = log.AddComponent<CapsuleCollider>();
  // Direction 0 lays the capsule along x, and the centre lifts it to y = 1. Its top is then at 1.5
  // and its right end at x = 31, as the last two cases expect.
  lying.direction = 0;
  lying.center = {0, 1, 0};

  struct Case {
    glm::vec3 from, direction;
    const char* name;  // nullptr: no hit
    float distance;
    glm::vec3 normal;
  };
  const float diagonal = std::sqrt(2.0f);
  // Two of the distances traced: at x = 0.3 the turned box's surface lies at z = -(1.414 - 0.3),
  // so a ray from -5 travels 5.3 - 1.414 = 3.886. At y = 1.3 the ray meets the pill 0.3 above its
  // cap's centre, where the cap is sqrt(0.25 - 0.09) = 0.4 deep, giving 4.6 and a normal of (0,
  // 0.6, -0.8). Rays that start inside a shape do not hit it.
  const Case cases[] = {
      {{0.3f, 0, -5}, {0, 0, 1}, "Box", 5.3f - diagonal, {0.7071f, 0, -0.7071f}},
      {{-5, 0, 0.3f}, {1, 0, 0}, "Box", 5.3f - diagonal, {-0.7071f, 0, 0.7071f}},
      {{0, 0, 0}, {0, 0, 1}, nullptr, 0, {}},  // starts inside
      {{10, 5, 0}, {0, -1, 0}, "Ball", 4, {0, 1, 0}},
      {{10, 0, 0.99f}, {0, 0, 1}, nullptr, 0, {}},
      {{20, 0, -5}, {0, 0, 1}, "Pill", 4.5f, {0, 0, -1}},
      {{20, 5, 0}, {0, -1, 0}, "Pill", 3.5f, {0, 1, 0}},
      {{20, 1.3f, -5}, {0, 0, 1}, "Pill", 5 - std::sqrt(0.25f - 0.09f), {0, 0.6f, -0.8f}},
      {{20, 1.6f, -5}, {0, 0, 1}, nullptr, 0, {}},
      {{35, 1, 0}, {-1, 0, 0}, "Log", 4, {1, 0, 0}},
      {{30, 5, 0}, {0, -1, 0}, "Log", 3.5f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
    auto hit = physics().Raycast(c.from, c.direction, 20.0f);
    if (!c.name) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), c.name);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
    // Holds because the directions in the table have length 1.
    glm::vec3 expected = c.from + c.direction * c.distance;
    EXPECT_NEAR(glm::length(hit->point - expected), 0.0f, 1e-4f);
  }
}

TEST_F(QueryTest, RaysStartingAHairAboveASurfaceStillHitIt) {
  Floor();
  // Bullet's default ray test misses surfaces closer than a shape margin
  // (0.04); a grenade rolling on the floor casts from there every frame.
  for (float gap : {0.3f, 0.03f, 0.003f, 0.0005f}) {
    SCOPED_TRACE(gap);
    // The ray is just twice as long as the gap, so the surface always lies halfway along it.
    auto hit = physics().Raycast({1, gap, 2}, {0, -1, 0}, 2.0f * gap);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, gap, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  }
}

TEST_F(QueryTest, RayFindsTheRightChildOfACompoundBody) {
  GameObject& enemy = world().CreateObject("Enemy");
  enemy.transform().SetPosition({0, 0, 10});
  // The body sits on the root, which has no collider of its own; torso and head are its shapes.
  Body(enemy, 70.0f, true);
  GameObject& torso = Box("Torso", {0, 1, 10}, {0.6f, 0.8f, 0.3f}, &enemy);
  GameObject& head = Box("Head", {0, 1.7f, 10}, {0.3f, 0.3f, 0.3f}, &enemy);
  head.SetLayer(9);

  auto hitHead = physics().Raycast({0, 1.7f, 0}, {0, 0, 1});
  ASSERT_TRUE(hitHead);
  EXPECT_EQ(&hitHead->collider->gameObject(), &head);
  // The collider is the child's, but the body is the one on the parent.
  EXPECT_EQ(hitHead->rigidbody, enemy.GetComponent<Rigidbody>());
  auto hitTorso = physics().Raycast({0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hitTorso);
  EXPECT_EQ(&hitTorso->collider->gameObject(), &torso);
  // Layers count per collider, not per body: the head on layer 9 is skipped, and the torso ends at
  // y = 1.4, below the ray.
  EXPECT_FALSE(physics().Raycast({0, 1.7f, 0}, {0, 0, 1}, 100.0f, ~LayerBit(9)));
}

TEST_F(QueryTest, ShapesFollowTheObjectsScale) {
  GameObject& pillar = Box("Pillar", {0, 0, 10});
  pillar.transform().SetLocalScale({4, 1, 1});
  GameObject& ball = Ball("Ball", {0, 0, -10}, 0.5f);
  ball.transform().SetLocalScale({3, 3, 3});

  // Scaled by 4, the half width of 0.5 becomes 2, so 1.9 hits and 2.1 misses.
  EXPECT_TRUE(physics().Raycast({1.9f, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(physics().Raycast({2.1f, 0, 0}, {0, 0, 1}));
  auto hit = physics().Raycast({0, 0, 0}, {0, 0, -1});
  ASSERT_TRUE(hit);
  // The ball's radius grows from 0.5 to 1.5, which puts its surface at 10 - 1.5.
  EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);

  pillar.transform().SetLocalScale({1, 1, 1});
  Step();  // a new scale takes effect with the next step
  EXPECT_FALSE(physics().Raycast({1.9f, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, SphereCastHitsWhatAThinRayMisses) {
  // The post's near edge is at x = 0.8 - 0.25 = 0.55: out of reach for a ray or a sphere of radius
  // 0.5 along x = 0, but not for one of 0.7.
  Box("Post", {0.8f, 0, 10}, {0.5f, 4, 0.5f});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
  auto hit = physics().SphereCast({0, 0, 0}, 0.7f, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Post");
  // The sphere touches the post's front edge at z = 9.75 with its side. At 0.55 from its axis it
  // reaches sqrt(0.49 - 0.3025) = 0.433 ahead of its centre, so the centre has travelled about
  // 9.317.
  EXPECT_NEAR(hit->distance, 10.0f - 0.25f - std::sqrt(0.7f * 0.7f - 0.55f * 0.55f), 0.02f);
  EXPECT_FALSE(physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}));
  EXPECT_FALSE(physics().SphereCast({0, 0, 0}, 0.7f, {0, 0, 1}, 5.0f));
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersInTheMask) {
  Box("Crate", {2, 0, 0});
  // The centre is outside the sphere of radius 2, but the surface comes as near as 2.4 - 0.5 =
  // 1.9, and touching is enough.
  Ball("Barrel", {0, 0, 2.4f}, 0.5f);
  Box("Far", {10, 0, 0});
  GameObject& zone = Box("Zone", {-2, 0, 0});
  zone.GetComponent<BoxCollider>()->isTrigger = true;
  GameObject& ghost = Box("Ghost", {0, 2, 0});
  ghost.SetLayer(5);

  auto names = [&](std::uint32_t mask, QueryTriggers triggers) {
    std::vector<std::string> out;
    for (Collider* c : physics().OverlapSphere({0, 0, 0}, 2.0f, mask, triggers)) {
      out.push_back(c->gameObject().name());
    }
    return out;
  };
  using V = std::vector<std::string>;
  // The comparison also fixes the order of the results, here that in which the objects were made.
  EXPECT_EQ(names(kAllLayers, QueryTriggers::Ignore), (V{"Crate", "Barrel", "Ghost"}));
  EXPECT_EQ(names(~LayerBit(5), QueryTriggers::Collide), (V{"Crate", "Barrel", "Zone"}));
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 0.4f).empty());
}

TEST_F(QueryTest, OverlapSphereReachesEachHitBoxOfAnAnimatedBody) {
  GameObject& enemy = world().CreateObject("Enemy");
  enemy.transform().SetPosition({0, 0, 10});
  Body(enemy, 70.0f, true);
  Box("Torso", {0, 0.9f, 10}, {0.6f, 1.8f, 0.4f}, &enemy);
  // Parented after being placed; SetParent keeps the world position, so the head stays above the
  // torso.
  Ball("Head", {0, 1.95f, 10}, 0.15f).SetParent(&enemy);
  Step();

  std::vector<std::string> names;
  for (Collider* c : physics().OverlapSphere({0, 0.1f, 9}, 3.0f)) {
    names.push_back(c->gameObject().name());
  }
  // Both colliders belong to one body, and each must be listed for itself.
  EXPECT_EQ(names, (std::vector<std::string>{"Torso", "Head"}));
}

// An enemy as the game builds one: a root that walks and turns, and hit boxes
// that are kinematic bodies of their own, one below the other.
TEST_F(QueryTest, MovingOrTurningARootCarriesEveryBodyBelowIt) {
  GameObject& enemy = world().CreateObject("Enemy");
  GameObject& hips = Box("Hips", {0, 1, 10}, {0.4f, 0.3f, 0.3f}, &enemy);
  Body(hips, 1.0f, true);
  GameObject& arm = Box("Arm", {1, 1, 10}, {0.6f, 0.2f, 0.2f}, &hips);
  Body(arm, 1.0f, true);
  Step();
  ASSERT_EQ(physics().Raycast({1, 1, 0}, {0, 0, 1})->collider->gameObject().name(), "Arm");

  // The root has neither collider nor body, so the move has to reach the hips and, through them,
  // the arm.
  enemy.transform().SetPosition({5, 0, 0});
  EXPECT_FALSE(physics().Raycast({1, 1, 0}, {0, 0, 1})) << "the arm went with the root";
  EXPECT_EQ(physics().Raycast({6, 1, 0}, {0, 0, 1})->collider->gameObject().name(), "Arm");

  // Turned half round about its origin, the arm now reaches the other way.
  enemy.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  // The arm was at (1, 1, 10) from the root. Half a turn about y makes that (-1, 1, -10), which
  // with the root at x = 5 puts it at x = 4, z = -10. The rays therefore start at z = -20.
  EXPECT_FALSE(physics().Raycast({6, 1, -20}, {0, 0, 1}));
  EXPECT_EQ(physics().Raycast({4, 1, -20}, {0, 0, 1})->collider->gameObject().name(), "Arm");

  // Moved, then destroyed before anything asked: nothing is left behind.
  enemy.transform().SetPosition({0, 0, 0});
  world().Destroy(enemy);
  Step();
  EXPECT_FALSE(physics().Raycast({1, 1, -20}, {0, 0, 1}));
}

// Moving a parent carries what hangs below it now, however it got there:
// a crate handed to another cart stays with that cart, and a crate put on
// an empty shelf of the cart rides along.
TEST_F(QueryTest, WhatIsMovedToAnotherParentFollowsItsNewParentOnly) {
  GameObject& cart = world().CreateObject("Cart");
  GameObject& shelf = world().CreateObject("Shelf", &cart);
  world().CreateObject("Label", &cart);
  GameObject& other = world().CreateObject("Other");
  GameObject& crate = Box("Crate", {0, 0, 10}, glm::vec3(1.0f), &cart);
  GameObject& loose = Box("Loose", {20, 0, 10});
  Step();
  // Names what stands at this x, seen along z. Each check moves a parent and asks again without a
  // step.
  auto at = [&](float x) {
    auto hit = physics().Raycast({x, 0, 0}, {0, 0, 1}, 50.0f);
    return hit ? hit->collider->gameObject().name() : std::string("none");
  };
  cart.transform().SetPosition({2, 0, 0});
  EXPECT_EQ(at(2.0f), "Crate");

  // The crate keeps its world place at x = 2 although its new parent is at 0, so moving that
  // parent by 3 later brings it to 5.
  crate.SetParent(&other);
  cart.transform().SetPosition({4, 0, 0});
  EXPECT_EQ(at(2.0f), "Crate") << "handed over: the first cart leaves it";
  other.transform().SetPosition({3, 0, 0});
  EXPECT_EQ(at(5.0f), "Crate");
  EXPECT_EQ(at(2.0f), "none");

  // The shelf had nothing physical below it until now. The crate stays at x = 20 while the cart is
  // at 4, so the cart's move to -6 shifts it by -10, to 10.
  loose.SetParent(&shelf);
  Step();
  cart.transform().SetPosition({-6, 0, 0});
  EXPECT_EQ(at(10.0f), "Loose") << "put on the shelf: it rides with the cart";
  EXPECT_EQ(at(20.0f), "none");
}

// The test reads the list the physics world reads, in its place.
TEST_F(QueryTest, WritingTheValueATransformHoldsIsNoMove) {
  GameObject& crate = Box("Crate", {0, 0, 5});
  MovedObjects& moved = MovedObjectsOf(host);
  // Counting also empties the list, so each call tells only what moved since the last one.
  auto count = [&] {
    int n = 0;
    moved.Take([&](const GameObject&) { ++n; });
    return n;
  };
  Step();
  // Discards whatever is still listed from the setup, so the count below starts from nothing.
  count();
  Transform& t = crate.transform();
  t.SetPosition(t.position());
  t.SetLocalRotation(t.localRotation());
  t.SetLocalScale(t.localScale());
  // Looking along its own forward direction leaves the rotation as it is.
  t.LookAt(t.position() + t.forward());
  EXPECT_EQ(count(), 0);
  t.SetLocalPosition({0, 0, 6});
  t.SetLocalPosition({0, 0, 7});
  EXPECT_EQ(count(), 1) << "once however often it moved";
}

// The player's own probes start inside its capsule; its gun and the layers a
// query leaves out must not stop them.
TEST_F(QueryTest, QueriesLeaveOutTheCastersOwnBodyAndMaskedLayers) {
  Floor();
  GameObject& player = world().CreateObject("Player");
  player.SetLayer(8);
  player.transform().SetPosition({0, 1, 0});
  Body(player, 1.0f, true);
  player.AddComponent<CapsuleCollider>();
  // The gun is not on the player's layer 8, so a mask without that layer does not leave it out.
  // Passing the player as the object to ignore does, since the gun is its child.
  GameObject& gun = Box("Gun", {0, 0.5f, 0.3f}, {0.1f, 0.1f, 0.6f}, &player);
  GameObject& ghost = Box("Ghost", {0, 1, 3}, {1, 2, 0.2f});
  ghost.SetLayer(5);
  Box("Wall", {0, 1, 6}, {4, 2, 0.2f});
  Step();

  const std::uint32_t notPlayer = kDefaultRaycastLayers & ~LayerBit(8);
  auto down = physics().SphereCast({0, 1, 0}, 0.45f, {0, -1, 0}, 3.0f, notPlayer,
                                   QueryTriggers::Ignore, &player);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider->gameObject().name(), "Floor");
  // The sphere's lowest point starts at 1 - 0.45 = 0.55 above the floor.
  EXPECT_NEAR(down->distance, 0.55f, 0.01f);
  auto blocked = physics().SphereCast({0, 1, 0}, 0.45f, {0, -1, 0}, 3.0f, notPlayer);
  EXPECT_EQ(blocked->collider, gun.GetComponent<Collider>()) << "its gun, when not left out";

  const std::uint32_t notGhosts = notPlayer & ~LayerBit(5);
  auto ahead = physics().SphereCast({0, 1, 0}, 0.45f, {0, 0, 1}, 10.0f, notGhosts,
                                    QueryTriggers::Ignore, &player);
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->collider->gameObject().name(), "Wall");
  // All layers are asked for here, so only the ignored player keeps its capsule and gun out of the
  // result, and the ghost is hit again.
  auto ray =
      physics().Raycast({0, 0.5f, 0}, {0, 0, 1}, 10.0f, kAllLayers, QueryTriggers::Ignore, &player);
  EXPECT_EQ(ray->collider->gameObject().name(), "Ghost");

  std::vector<std::string> touching;
  for (Collider* c :
       physics().OverlapSphere({0, 0.5f, 0}, 0.8f, kAllLayers, QueryTriggers::Ignore, &player)) {
    touching.push_back(c->gameObject().name());
  }
  EXPECT_EQ(touching, (std::vector<std::string>{"Floor"}));
}

}  // namespace
}  // namespace ds::testing
