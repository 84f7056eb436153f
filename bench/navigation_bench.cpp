// The navigation mesh of a 100 m x 100 m level with 200 boxes on it: building
// it, a path across it and a crowd of 100 agents walking it.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/host.h"
#include "platform/engine/object.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/collider.h"

namespace ds {
namespace {

constexpr float kSide = 100.0f;
constexpr int kBoxes = 200;

// Boxes of 1 to 3 m on a grid of 7 m cells, each nudged within its cell:
// enough cover to bend every path, with room to walk between.
glm::vec3 BoxPosition(int i) {
  const int column = i % 14;
  const int row = i / 14;
  const float nudge = static_cast<float>((i * 37) % 5) * 0.5f;
  return {-kSide / 2 + 4.0f + column * 7.0f + nudge, 1.0f, -kSide / 2 + 4.0f + row * 7.0f - nudge};
}

glm::vec3 BoxSize(int i) {
  return {1.0f + static_cast<float>(i % 3), 2.0f, 1.0f + static_cast<float>((i / 3) % 3)};
}

NavGeometry Level() {
  NavGeometry geometry;
  geometry.AddBox(glm::mat4(1.0f), {0, -0.5f, 0}, {kSide, 1.0f, kSide});
  for (int i = 0; i < kBoxes; ++i) {
    geometry.AddBox(glm::translate(glm::mat4(1.0f), BoxPosition(i)), {0, 0, 0}, BoxSize(i));
  }
  return geometry;
}

void BM_BuildNavMesh(benchmark::State& state) {
  const NavGeometry geometry = Level();
  for (auto _ : state) {
    NavMesh mesh;
    benchmark::DoNotOptimize(mesh.Build(geometry, NavigationSettings{}));
  }
  NavMesh mesh;
  mesh.Build(geometry, NavigationSettings{});
  state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_BuildNavMesh)->Unit(benchmark::kMillisecond);

void BM_PathAcross(benchmark::State& state) {
  NavMesh mesh;
  mesh.Build(Level(), NavigationSettings{});
  const glm::vec3 from(-kSide / 2 + 1.5f, 0, -kSide / 2 + 1.5f);
  const glm::vec3 to(kSide / 2 - 1.5f, 0, kSide / 2 - 1.5f);
  std::size_t corners = 0;
  for (auto _ : state) {
    NavPath path = mesh.FindPath(from, to);
    corners = path.corners.size();
    benchmark::DoNotOptimize(path);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathAcross)->Unit(benchmark::kMicrosecond);

// 100 agents crossing the level both ways, one frame per iteration.
void BM_CrowdFrame(benchmark::State& state) {
  Host host(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false});
  GameObject& ground = host.world().CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {kSide, 1.0f, kSide};
  for (int i = 0; i < kBoxes; ++i) {
    GameObject& box = host.world().CreateObject("Box");
    box.transform().SetPosition(BoxPosition(i));
    box.AddComponent<BoxCollider>().size = BoxSize(i);
  }
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    GameObject& walker = host.world().CreateObject("Walker");
    const float lane = -kSide / 2 + 3.5f + static_cast<float>(i % 14) * 7.0f;
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    walker.transform().SetPosition(
        {lane, 0, side * (kSide / 2 - 1.0f - static_cast<float>(i / 14))});
    agents.push_back(&walker.AddComponent<NavAgent>());
  }
  host.Frame(1.0f / 60);  // builds the mesh and places the agents
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const glm::vec3 at = agents[i]->transform().position();
    agents[i]->SetDestination({-at.x, 0, -at.z});
  }
  host.Frame(1.0f / 60);
  for (auto _ : state) host.Frame(1.0f / 60);
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ds

BENCHMARK_MAIN();
