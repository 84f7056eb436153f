/*
 * Loads the Doorway scene and lets an enemy, a hostage and a camel walk by their own behaviour,
 * with no destinations set by the test. WalkAndWatch advances the host and checks every walker
 * after each frame, while the test body pauses the clock halfway and looks at where everyone ended
 * up. The walls are written out here as plain boxes, so the checks do not depend on the navigation
 * mesh.
 */
#include <gtest/gtest.h>

#include <array>

#include <glm/geometric.hpp>

#include "npc/hostages.h"
#include "npc/npc_types.h"
#include "platform/animation/animator.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/platform_types.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// The fixture's two wall boxes, and its doorway between them.
struct Wall {
  glm::vec3 center;
  glm::vec3 size;
  bool Contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x < size.x / 2 && d.y < size.y / 2 && d.z < size.z / 2;
  }
};
// The first wall covers x = -20 to 4 and the second x = 6 to 20. They only serve the checks, so
// they and the doorway limits have to follow the scene if its walls move.
constexpr std::array<Wall, 2> kWalls = {Wall{{-8, 1.5f, 0}, {24, 3, 0.4f}},
                                        Wall{{13, 1.5f, 0}, {14, 3, 0.4f}}};
constexpr float kDoorwayFrom = 4.0f;
constexpr float kDoorwayTo = 6.0f;
constexpr float kFrame = 1.0f / 60.0f;

// Walks everyone for `seconds`, checking every frame that nobody stands in a
// wall and that whoever crosses the wall's line does so in the doorway.
void WalkAndWatch(Host& host, const std::array<GameObject*, 3>& walkers, double seconds) {
  std::array<glm::vec3, 3> last;
  // Starting from the current positions lets even the first frame's step count as a crossing.
  for (std::size_t i = 0; i < walkers.size(); ++i) last[i] = walkers[i]->transform().position();
  for (double t = 0; t < seconds; t += kFrame) {
    host.Frame(kFrame);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const glm::vec3 at = walkers[i]->transform().position();
      for (const Wall& wall : kWalls) {
        // The check is made 1 m up, because feet at y = 0 lie on the wall's lower face, which
        // Contains treats as outside.
        EXPECT_FALSE(wall.Contains(at + glm::vec3(0, 1, 0))) << walkers[i]->name() << " in a wall";
      }
      if ((last[i].z < 0) != (at.z < 0)) {
        EXPECT_GT(at.x, kDoorwayFrom) << walkers[i]->name() << " crossed outside the doorway";
        EXPECT_LT(at.x, kDoorwayTo) << walkers[i]->name() << " crossed outside the doorway";
      }
      last[i] = at;
    }
  }
}

TEST(DoorwayFixture, AnEnemyAHostageAndACamelEachGoThroughTheDoorway) {
  Host host(QuietOptions(DS_NPC_DATA_DIR));
  // Both sets of types are registered before the load, since the scene holds platform components
  // as well as characters.
  RegisterPlatformTypes();
  RegisterNpcTypes();
  ASSERT_TRUE(host.scenes().LoadSceneNow("Doorway"));
  World& world = host.world();
  GameObject& player = *world.FindByPath("Player");
  GameObject& enemy = *world.FindByPath("Enemy");
  GameObject& hostage = *world.FindByPath("Hostage");
  GameObject& camel = *world.FindByPath("Camel");
  const glm::vec3 pasture = world.FindByPath("Pasture")->transform().position();

  host.Frame(kFrame);
  const NavAgent& camelAgent = *camel.GetComponent<NavAgent>();
  // A path straight through the wall would equal the direct distance, so the extra metre shows a
  // detour.
  EXPECT_GT(camelAgent.remainingDistance(),
            glm::distance(camel.transform().position(), pasture) + 1.0f)
      << "its path goes round by the doorway";

  WalkAndWatch(host, {&enemy, &hostage, &camel}, 10.0);
  // Paused, nobody moves.
  const glm::vec3 enemyAt = enemy.transform().position();
  const glm::vec3 camelAt = camel.transform().position();
  host.clock().SetTimeScale(0.0f);
  // The frames still run during the pause, 60 of them or one second's worth, but game time stands
  // still.
  host.RunFrames(60, kFrame);
  EXPECT_EQ(enemy.transform().position(), enemyAt);
  EXPECT_EQ(camel.transform().position(), camelAt);
  host.clock().SetTimeScale(1.0f);
  WalkAndWatch(host, {&enemy, &hostage, &camel}, 15.0);

  const glm::vec3 target = player.transform().position();
  // The wall's line is z = 0, so a positive z means the walker has come through.
  EXPECT_GT(enemy.transform().position().z, 0.0f);
  EXPECT_LT(glm::distance(enemy.transform().position(), target), 3.0f) << "closed in on the player";
  EXPECT_GT(hostage.transform().position().z, 0.0f);
  EXPECT_EQ(hostage.GetComponent<Hostages>()->state, Hostages::State::IDLE) << "caught up";
  EXPECT_LT(glm::distance(camel.transform().position(), pasture), 1.0f);
  EXPECT_TRUE(camel.GetComponent<Animator>()->GetBool("idle")) << "resting at its way-point";
}

}  // namespace
}  // namespace ds::testing
