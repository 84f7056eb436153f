/*
 * Starts waves through the spawner and follows each enemy until the spawner no longer holds it.
 * OnFrame compares the spawner's live count with enemiesRemaining, and when it is lower DropGone
 * works out who left. Once the wave is empty, the next StartWave is put on a timer.
 */
#include "platform/fps/wave_manager.h"

#include <algorithm>
#include <functional>

#include "platform/fps/framework_keys.h"
#include "platform/fps/mission_hooks.h"
#include "platform/fps/npc_ai.h"

namespace ds {

void WaveManager::Describe(TypeBuilder<WaveManager>& t) {
  t.Field("spawner", &WaveManager::spawner)
      .Field("npcsPerWave", &WaveManager::npcsPerWave)
      .Field("timeBetweenWaves", &WaveManager::timeBetweenWaves)
      .Field("startOnFirstFrame", &WaveManager::startOnFirstFrame)
      .Op("StartWave", &WaveManager::StartWave);
}

void WaveManager::OnFirstFrame() {
  if (startOnFirstFrame) StartWave();
}

void WaveManager::StartWave() {
  if (waveNumber >= npcsPerWave.Length()) return;
  const int count = npcsPerWave[waveNumber];
  ++waveNumber;
  const bool hunt = HuntsOnLevel(store().GetInt(framework_keys::kSelectedLevel, 0));
  const MissionHooks& hooks = host().Service<MissionHooks>();
  for (int i = 0; i < count; ++i) {
    NpcAi* npc = spawner->SpawnNpc(hunt);
    // A failed spawn is not counted, so enemiesRemaining covers only enemies that exist.
    if (npc == nullptr) continue;
    ++enemiesRemaining;
    wave_.push_back({npc, hooks.ReportsOwnDeath(npc->gameObject())});
  }
}

void WaveManager::OnFrame() {
  NpcSpawner* s = spawner.Get();
  if (!s || enemiesRemaining == 0) return;
  std::vector<NpcAi*> live = s->LiveNpcs();
  if (static_cast<int>(live.size()) >= enemiesRemaining) return;
  DropGone(std::move(live));
  if (enemiesRemaining == 0 && waveNumber < npcsPerWave.Length()) {
    // This is reached once per emptied wave, because the zero count makes later frames return
    // early until StartWave runs.
    Invoke("StartWave", timeBetweenWaves);
  }
}

// The enemies the spawner no longer holds (dead and unregistered, or
// destroyed) leave the wave, in the order they came.
void WaveManager::DropGone(std::vector<NpcAi*> live) {
  // Sorted by address for the binary searches below; std::less gives unrelated pointers a total
  // order, which the plain operator does not promise.
  std::sort(live.begin(), live.end(), std::less<>());
  const MissionHooks& hooks = host().Service<MissionHooks>();
  std::vector<WaveEnemy> staying;
  for (WaveEnemy& enemy : wave_) {
    NpcAi* npc = enemy.npc.Get();
    if (npc != nullptr && std::binary_search(live.begin(), live.end(), npc, std::less<>())) {
      staying.push_back(std::move(enemy));
      continue;
    }
    --enemiesRemaining;
    if (!enemy.reportsOwnDeath) hooks.UpdateKills();
  }
  wave_ = std::move(staying);
}

}  // namespace ds
