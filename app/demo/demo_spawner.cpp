/*
 * Registers the spawner's fields and its Spawn operation, then uses them once per scene: the first
 * frame schedules Spawn by name after the delay, and Spawn places one copy of the template and
 * counts it.
 */
#include "app/demo/demo_spawner.h"

#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"

namespace ds::demo {

void DemoSpawner::Describe(TypeBuilder<DemoSpawner>& t) {
  t.Field("crate", &DemoSpawner::crate)
      .Field("delay", &DemoSpawner::delay)
      .Field("spread", &DemoSpawner::spread)
      .Field("spawned", &DemoSpawner::spawned)
      .Op("Spawn", &DemoSpawner::Spawn);
}

void DemoSpawner::OnFirstFrame() {
  Invoke("Spawn", delay);
}

void DemoSpawner::Spawn() {
  // With spread 2, x falls between -2 and 2 while y stays 0 and z stays 5.
  const glm::vec3 at{random().Range(-spread, spread), 0.0f, 5.0f};
  GameObject* copy = host().scenes().templates().Instantiate(crate, at, glm::quat(1, 0, 0, 0));
  if (!copy) return;  // the library has logged why
  ++spawned;
  log().Write("Spawned a crate: " + copy->Path());
}

}  // namespace ds::demo
