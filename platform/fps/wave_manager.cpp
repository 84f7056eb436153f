#include "platform/fps/wave_manager.h"

#include "platform/fps/framework_keys.h"
#include "platform/fps/mission_hooks.h"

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
  for (int i = 0; i < count; ++i) {
    if (spawner->SpawnNpc(hunt)) ++enemiesRemaining;
  }
}

void WaveManager::OnFrame() {
  NpcSpawner* s = spawner.Get();
  if (!s || enemiesRemaining == 0) return;
  const int live = s->LiveCount();
  if (live >= enemiesRemaining) return;
  while (enemiesRemaining > live) {
    --enemiesRemaining;
    host().Service<MissionHooks>().UpdateKills();
  }
  if (enemiesRemaining == 0 && waveNumber < npcsPerWave.Length()) {
    Invoke("StartWave", timeBetweenWaves);
  }
}

}  // namespace ds
