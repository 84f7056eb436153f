#include <string>

#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_registry.h"
#include "platform/fps/npc_spawner.h"
#include "platform/fps/wave_manager.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

// The enemy's health as the mission meets it: at its first death it counts
// the kill itself, then leaves the registry and its spawner, and either
// stays as a body or goes at once for a dead model.
struct HealthStandIn : Component {
  static constexpr std::string_view kTypeName = "CharacterDamage";
  static void Describe(TypeBuilder<HealthStandIn>&) {}
  void Die(bool deadModel) {
    GamePlay::instance(host())->UpdateKills();
    NpcAi& npc = *gameObject().GetComponent<NpcAi>();
    host().Service<NpcRegistry>().Unregister(npc);
    npc.spawner->Unregister(npc);
    if (deadModel) host().world().Destroy(gameObject());
  }
};

// A wave enemy reports its death through its health component, and the wave
// manager sees it leave the wave: the kill counts once. An enemy without a
// health component is counted by the wave manager alone.
class WaveKills : public MissionTest {
 protected:
  WaveKills() {
    TypeRegistry::Global().Add<HealthStandIn>();
    content.Write("templates/Soldier.yaml",
                  "object:\n  name: Soldier\n  components: [NpcAi, NavAgent, CharacterDamage]\n");
    content.Write("templates/Grunt.yaml",
                  "object:\n  name: Grunt\n  components: [NpcAi, NavAgent]\n");
  }
};

TEST_F(WaveKills, EachWaveKillCountsOnceWhoeverReportsIt) {
  GamePlay& mission = Start(2, 0);  // three kills to win
  mission.StartGame();
  GameObject& at = host.world().CreateObject("Spawner");
  auto& spawner = at.AddComponent<NpcSpawner>();
  spawner.npcTemplates = {TemplateRef{"Soldier", nullptr}, TemplateRef{"Soldier", nullptr},
                          TemplateRef{"Grunt", nullptr}};
  auto& waves = at.AddComponent<WaveManager>();
  waves.spawner = &spawner;
  waves.npcsPerWave = {3};
  waves.StartWave();
  const auto npcs = spawner.LiveNpcs();
  ASSERT_EQ(npcs.size(), 3u);
  RunSeconds(0.1);
  ASSERT_EQ(mission.Enemieskilled, 0);

  npcs[0]->gameObject().GetComponent<HealthStandIn>()->Die(false);
  RunSeconds(0.1);
  EXPECT_EQ(mission.Enemieskilled, 1) << "a body that stays";
  npcs[1]->gameObject().GetComponent<HealthStandIn>()->Die(true);
  RunSeconds(0.1);
  EXPECT_EQ(mission.Enemieskilled, 2) << "gone before the wave manager looked";
  EXPECT_FALSE(StaticVariables::Of(host).isLastEnemy);

  host.world().Destroy(npcs[2]->gameObject());
  RunSeconds(0.1);
  EXPECT_EQ(mission.Enemieskilled, 3) << "without a health component the wave manager counts it";
  EXPECT_EQ(waves.enemiesRemaining, 0);
  EXPECT_EQ(Component<Text>("Hud/Kills").text, "3 / 3");
  EXPECT_TRUE(StaticVariables::Of(host).isLastEnemy);
}

}  // namespace
}  // namespace ds::testing
