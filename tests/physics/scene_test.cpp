/*
 * Loads a scene from a file and checks that the physics objects in it work as if built in code:
 * the crate falls and rests, the trigger reports it, and rays find the shapes at the sizes
 * expected.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_manager.h"
#include "platform/physics/physics_types.h"
#include "tests/physics/physics_fixture.h"

namespace ds::testing {
namespace {

TEST(PhysicsScenes, ASceneFileBuildsBodiesCollidersAndTriggers) {
  // The types must be registered before the scene is loaded, since the loader needs them to build
  // its components.
  RegisterPhysicsTypes();
  TypeRegistry::Global().Add<ContactLog>();
  Host host(HostOptions{.seed = 1, .contentDir = DS_TEST_DATA_DIR, .echoLog = false});
  std::vector<LoadError> errors;
  ASSERT_TRUE(host.scenes().LoadSceneNow("Yard", &errors))
      << (errors.empty() ? "" : errors.front().ToString());
  GameObject& crate = *host.world().FindByPath("Crate");
  ContactLog& zoneLog = host.world().FindByPath("Zone")->AddComponent<ContactLog>();

  // Three seconds, enough for the crate to fall and settle.
  host.RunFrames(150, 0.02f);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(crate.GetComponent<Rigidbody>()->mass, 40.0f);
  std::vector<std::string> lines = zoneLog.Take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "enter Crate");
  EXPECT_EQ(lines.back(), "stay Crate") << "the crate came to rest inside";

  PhysicsWorld& physics = host.Service<PhysicsWorld>();
  auto wide = physics.Raycast({0.9f, 0.5f, -5}, {0, 0, 1});
  ASSERT_TRUE(wide) << "the crate is two wide";
  EXPECT_EQ(&wide->collider->gameObject(), &crate);
  auto post = physics.Raycast({5, 1.9f, -5}, {0, 0, 1});
  ASSERT_TRUE(post);
  // The ray meets a round cap of radius 0.25 at 0.15 above its centre, where it is 0.2 deep: 5 -
  // 0.2 = 4.8.
  EXPECT_NEAR(post->distance, 5.0f - std::sqrt(0.25f * 0.25f - 0.15f * 0.15f), 1e-4f);
}

}  // namespace
}  // namespace ds::testing
