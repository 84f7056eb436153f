#pragma once

#include <vector>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/npc_spawner.h"

namespace ds {

// Runs waves of NPCs from its spawner: `npcsPerWave[i]` enemies in wave i,
// the next wave `timeBetweenWaves` seconds after the last enemy of one dies.
// Every enemy that leaves the wave is reported to the mission as a kill (one
// call per enemy), unless its own health reports its death: a kill counts
// once. On level indexes 3 and 7 the wave's NPCs hold their ground instead
// of hunting the player.
class WaveManager : public Component {
 public:
  static constexpr std::string_view kTypeName = "WaveManager";
  static void Describe(TypeBuilder<WaveManager>& t);

  Ref<NpcSpawner> spawner;
  Array<int> npcsPerWave;
  float timeBetweenWaves = 5.0f;
  bool startOnFirstFrame = true;
  int waveNumber = 0;  // waves started so far
  int enemiesRemaining = 0;

  void StartWave();
  bool wavesDone() const { return waveNumber >= npcsPerWave.Length() && enemiesRemaining == 0; }
  static bool HuntsOnLevel(int levelIndex) { return levelIndex != 3 && levelIndex != 7; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  struct WaveEnemy {
    Ref<NpcAi> npc;
    bool reportsOwnDeath = false;  // asked as it appears: it may be gone when it leaves
  };
  void DropGone(std::vector<NpcAi*> live);

  std::vector<WaveEnemy> wave_;  // the enemies still counted in `enemiesRemaining`
};

}  // namespace ds
