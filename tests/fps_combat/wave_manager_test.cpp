/*
 * Runs waves of NPCs made from a template and follows them from spawning to the last kill. The
 * wave manager asks the spawner for NPCs and watches how many remain; a drop calls the kill hook,
 * and an empty field leads to the next wave after a pause. The selected level in the store decides
 * whether the NPCs hunt the player.
 */
#include <gtest/gtest.h>

#include "platform/engine/type_registry.h"
#include "platform/fps/combat_types.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_registry.h"
#include "platform/fps/wave_manager.h"
#include "platform/navigation/nav_agent.h"
#include "tests/fps_combat/arena.h"

namespace ds::testing {
namespace {

// What the NPC template uses.
void RegisterTemplateTypes() {
  // Runs again for each test, which is fine because adding the same type twice is no error. The
  // types have to be known before a template that uses them is spawned.
  RegisterFrameworkCombatTypes();
  TypeRegistry::Global().Add<NavAgent>();
  TypeRegistry::Global().Add<BoxCollider>();
}

class Waves : public ::testing::Test {
 protected:
  Waves() {
    RegisterTemplateTypes();
    // Counts hook calls, so a test can tell one call per NPC from one call per frame.
    arena.hooks().updateKills = [this] { ++kills; };
    GameObject& points = arena.host.world().CreateObject("Points");
    for (float x : {-4.0f, 4.0f}) {
      GameObject& p = arena.host.world().CreateObject("Point", &points);
      p.transform().SetPosition({x, 0, 30});
      spawner.spawnPoints.push_back(&p);
    }
    spawner.npcTemplates.push_back(TemplateRef{"Grunt", nullptr});
    waves.spawner = &spawner;
    // Lets each test choose its wave sizes and then call StartWave itself.
    waves.startOnFirstFrame = false;
    waves.timeBetweenWaves = 2.0f;
  }

  Arena arena{DS_TEST_DATA_DIR};
  // Declared after the arena and before the wave manager, because each is created from the one
  // above it.
  NpcSpawner& spawner = arena.host.world().CreateObject("Spawner").AddComponent<NpcSpawner>();
  WaveManager& waves = spawner.gameObject().AddComponent<WaveManager>();
  int kills = 0;
};

TEST_F(Waves, SpawnAtThePointsInTurnAndRegisterTheNpcs) {
  waves.npcsPerWave = {3};
  waves.StartWave();
  const auto npcs = spawner.LiveNpcs();
  ASSERT_EQ(npcs.size(), 3u);
  EXPECT_EQ(npcs[0]->transform().position().x, -4.0f);
  EXPECT_EQ(npcs[1]->transform().position().x, 4.0f);
  // With two points, the third NPC wraps round to the first.
  EXPECT_EQ(npcs[2]->transform().position().x, -4.0f);
  for (NpcAi* npc : npcs) {
    EXPECT_TRUE(npc->spawned);
    EXPECT_EQ(npc->spawner.Get(), &spawner);
    EXPECT_TRUE(arena.host.Service<NpcRegistry>().Contains(*npc));
  }
  EXPECT_EQ(waves.enemiesRemaining, 3);
  EXPECT_EQ(kills, 0) << "a new wave is not a kill";
}

TEST_F(Waves, EveryDropInTheRemainingCountCallsTheKillHook) {
  // One entry per wave: four NPCs in the first, one in the second.
  waves.npcsPerWave = {4, 1};
  arena.host.Frame(1.0f / 60);
  waves.StartWave();
  auto npcs = spawner.LiveNpcs();
  spawner.Unregister(*npcs[0]);
  arena.host.Frame(1.0f / 60);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(waves.enemiesRemaining, 3);

  spawner.Unregister(*npcs[1]);
  spawner.Unregister(*npcs[2]);
  arena.host.Frame(1.0f / 60);
  EXPECT_EQ(kills, 3) << "two in one frame count twice";

  arena.host.world().Destroy(npcs[3]->gameObject());  // removed without unregistering
  // A destroyed object goes at the end of a frame, so the lower count is seen in the frame after.
  arena.host.RunFrames(2);
  EXPECT_EQ(kills, 4);
  EXPECT_EQ(waves.enemiesRemaining, 0);
  // The pause is 2 seconds: at about 1.5 the first wave still stands, and at about 2.1 the second
  // has begun.
  arena.host.RunSeconds(1.5);
  EXPECT_EQ(waves.waveNumber, 1);
  arena.host.RunSeconds(0.6);
  EXPECT_EQ(waves.waveNumber, 2) << "the next wave after the pause";
  EXPECT_EQ(waves.enemiesRemaining, 1);
  // The remaining count rose from 0 to 1 here, and a rise must not call the hook.
  EXPECT_EQ(kills, 4);
}

TEST_F(Waves, OnLevelsThreeAndSevenTheNpcsDoNotHunt) {
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE(level);
    arena.host.store().SetInt("SelectedLevel", level);
    waves.npcsPerWave = {1};
    // Starts from the first wave again, whose size is the one entry in the list. NPCs of earlier
    // passes are still alive, so the check below takes the last one, which is the newest.
    waves.waveNumber = 0;
    waves.StartWave();
    const bool hunts = level != 3 && level != 7;
    EXPECT_EQ(spawner.LiveNpcs().back()->huntPlayer, hunts);
  }
}

TEST(WaveNpcs, HuntersCloseInWhileLevelThreeNpcsStay) {
  RegisterTemplateTypes();
  for (const int level : {0, 3}) {
    SCOPED_TRACE(level);
    Arena local{DS_TEST_DATA_DIR};
    auto& s = local.host.world().CreateObject("Spawner").AddComponent<NpcSpawner>();
    // No spawn points are given, so the NPC appears at the spawner's own position, z = 30.
    s.transform().SetPosition({0, 0, 30});
    s.transform().LookAt({0, 0, 0});
    s.npcTemplates.push_back(TemplateRef{"Grunt", nullptr});
    // Stored before the wave manager exists. This test never calls StartWave and relies on the
    // wave starting by itself once frames run.
    local.host.store().SetInt("SelectedLevel", level);
    auto& w = s.gameObject().AddComponent<WaveManager>();
    w.spawner = &s;
    w.npcsPerWave = {1};
    local.host.RunSeconds(10.0);
    ASSERT_EQ(s.LiveCount(), 1);
    const float z = s.LiveNpcs()[0]->transform().position().z;
    if (level == 3) {
      EXPECT_EQ(z, 30.0f);
      EXPECT_TRUE(local.playerHits.hits.empty());
    } else {
      EXPECT_LT(z, 9.0f);
      EXPECT_FALSE(local.playerHits.hits.empty());
    }
  }
}

TEST_F(Waves, AMissingTemplateSpawnsNothingAndSaysSo) {
  spawner.npcTemplates = {TemplateRef{"Nobody", nullptr}};
  waves.npcsPerWave = {2};
  waves.StartWave();
  // The count follows the NPCs that were really made, not the two asked for.
  EXPECT_EQ(waves.enemiesRemaining, 0);
  EXPECT_TRUE(arena.host.log().Contains("Nobody"));
}

}  // namespace
}  // namespace ds::testing
