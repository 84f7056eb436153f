// Costs of a physics step and of ray casts in a fight: enemies of 12 bones,
// each bone a kinematic body with a capsule or box (ready to go ragdoll), on a
// floor. Numbers go in the change notes; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/enemy_bones.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {
namespace {

// A floor and `enemies` enemies 3 m apart on a square grid.
class Fight {
 public:
  explicit Fight(int enemies) : host(HostOptions{.seed = 3, .contentDir = {}, .echoLog = false}) {
    GameObject& floor = host.world().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {400, 1, 400};
    int side = 1;
    while (side * side < enemies) ++side;
    for (int i = 0; i < enemies; ++i) {
      glm::vec3 feet{3.0f * float(i % side - side / 2), 0, 3.0f * float(i / side - side / 2)};
      roots.push_back(&AddEnemy(feet));
    }
    extent = 1.5f * float(side);
    host.Frame(host.clock().fixedDeltaTime());
  }

  GameObject& AddEnemy(glm::vec3 feet) {
    GameObject& root = host.world().CreateObject("Enemy");
    root.transform().SetPosition(feet);
    bench::AddBones(host.world(), root);
    return root;
  }

  // Everyone takes a small step, as walking and animation do every frame.
  void Walk(float phase) {
    for (std::size_t i = 0; i < roots.size(); ++i) {
      roots[i]->transform().Translate({0.01f * ((i + int(phase)) % 2 ? 1.0f : -1.0f), 0, 0});
    }
  }

  Host host;
  std::vector<GameObject*> roots;
  float extent = 0.0f;
};

void BM_PhysicsStepStanding(benchmark::State& state) {
  Fight fight(int(state.range(0)));
  float dt = fight.host.clock().fixedDeltaTime();
  for (auto _ : state) fight.host.Frame(dt);
}
BENCHMARK(BM_PhysicsStepStanding)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWalking(benchmark::State& state) {
  Fight fight(int(state.range(0)));
  float dt = fight.host.clock().fixedDeltaTime();
  float phase = 0.0f;
  for (auto _ : state) {
    fight.Walk(phase);
    phase += 1.0f;
    fight.host.Frame(dt);
  }
}
BENCHMARK(BM_PhysicsStepWalking)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// Shots at chest height across the field, 60 m long, as a rifle fires them.
void BM_Raycast(benchmark::State& state) {
  Fight fight(int(state.range(0)));
  PhysicsWorld& physics = fight.host.Service<PhysicsWorld>();
  Random& random = fight.host.random();
  struct Shot {
    glm::vec3 from, direction;
  };
  std::vector<Shot> shots;
  for (int i = 0; i < 1024; ++i) {
    float e = fight.extent;
    glm::vec3 from{random.Range(-e, e), 1.4f, random.Range(-e, e)};
    float angle = random.Range(0.0f, 6.2831853f);
    shots.push_back({from, {std::cos(angle), random.Range(-0.05f, 0.05f), std::sin(angle)}});
  }
  std::size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const Shot& s = shots[next++ & 1023];
    hits += physics.Raycast(s.from, s.direction, 60.0f).has_value();
  }
  state.counters["hit rate"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_Raycast)->Arg(50)->Arg(500);

// Something moved since the last query: the cast first brings the enemy
// that moved up to date.
void BM_RaycastAfterAMove(benchmark::State& state) {
  Fight fight(int(state.range(0)));
  PhysicsWorld& physics = fight.host.Service<PhysicsWorld>();
  Transform& mover = fight.roots.front()->transform();
  float side = 0.01f;
  for (auto _ : state) {
    mover.Translate({side, 0, 0});
    side = -side;
    benchmark::DoNotOptimize(physics.Raycast({0, 1.4f, -fight.extent}, {0, 0, 1}, 60.0f));
  }
}
BENCHMARK(BM_RaycastAfterAMove)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
