// A fight in the fixture mission scene: the player walking in circles,
// turning and firing through its input record, and N enemies around it, each
// with its brain, legs, a gun and 12 kinematic hit boxes (ready to go
// ragdoll). Per-frame costs for 10 to 1,000 enemies, and one whole 5-minute
// mission with 30. Numbers go in the change notes; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "bench/enemy_bones.h"
#include "mission/game_play.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/fps/hit.h"
#include "platform/fps/input_state.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_attack.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/temp_folder.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string ReadFixture(const std::string& relative) {
  std::ifstream in(std::string(DS_MISSION_DATA_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every occurrence of `from` in `text` replaced by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The fixture scene with ground for the largest fight, a clock that outlasts
// it and guns that keep firing: automatic, with reserve for the whole mission.
std::string FightScene() {
  std::string scene = ReadFixture("scenes/GamePlay.yaml");
  scene = ReplaceAll(scene, "size: [200, 1, 200]", "size: [400, 1, 400]");
  scene = ReplaceAll(scene, "Enemies: 3, totalTime: 60", "Enemies: 3, totalTime: 100000");
  return ReplaceAll(scene, "bulletsLeft: 1, ammo: 30}",
                    "bulletsLeft: 1, ammo: 1000000, semiAuto: false, reloadTime: 0.5}");
}

// Counts what a hit box takes.
class HitCounter : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "BenchHitCounter";
  static void Describe(TypeBuilder<HitCounter>&) {}
  void ReceiveHit(const Hit&) override { ++(*hits); }
  int* hits = nullptr;
};

// The mission started in test mode on level 0 (the player cannot die), its
// intro skipped, and `enemies` enemies on a spiral from 8 m out, all hunting
// the player. Enemy i always stands at the same place, so a larger fight
// adds enemies further out at the same density (30 reach to 30 m, 1,000 to
// 134 m) instead of crowding the same ground.
class Fight {
 public:
  explicit Fight(int enemies) : host(Options(content)) {
    static const bool registered = [] {
      RegisterGameTypes();
      TypeRegistry::Global().Add<HitCounter>();
      return true;
    }();
    (void)registered;
    content.Write("build.yaml", "scenes: [GamePlay]\n");
    content.Write("settings/ads.yaml", ReadFixture("settings/ads.yaml"));
    content.Write("scenes/GamePlay.yaml", FightScene());
    host.store().SetFloat("Sensitivity", 1.0f);
    if (!host.scenes().LoadSceneNow("GamePlay")) throw std::runtime_error("no mission scene");
    host.RunFrames(2, kFrame);
    host.Tap(*host.world().FindByPath("Dialogs/Objective/Start"));
    host.RunFrames(1, kFrame);
    GamePlay::instance(host)->StartAnim_SkipBtn();
    GameObject& level = *host.world().FindByPath("Level0");
    for (int i = 0; i < enemies; ++i) AddEnemy(level, i);
    host.RunFrames(1, kFrame);
  }

  static HostOptions Options(const testing::TempFolder& folder) {
    HostOptions options;
    options.contentDir = folder.path();
    options.echoLog = false;
    return options;
  }

  void AddEnemy(GameObject& level, int index) {
    const float angle = 2.39996323f * float(index);  // the golden angle: an even spread
    const float radius = 8.0f + 4.0f * std::sqrt(float(index) + 0.5f);
    const glm::vec3 feet{radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
    World& world = host.world();
    GameObject& root = world.CreateObject("Enemy" + std::to_string(index), &level);
    root.transform().SetPosition(feet);
    root.transform().LookAt(glm::vec3(0.0f));
    for (GameObject* bone : bench::AddBones(world, root)) {
      bone->AddComponent<HitCounter>().hits = &playerHits;
    }
    root.AddComponent<NavAgent>().speed = 3.0f;
    root.AddComponent<NpcAttack>();
    root.AddComponent<NpcAi>();
  }

  // The player walks forward and back every 2 s while turning a degree a
  // frame (a circle of a few metres), firing throughout.
  void Frame() {
    InputRecord& input = host.Service<InputState>().record;
    const bool forward = (frame_ / 120) % 2 == 0;
    input.moveY = forward ? 1.0f : -0.5f;
    input.lookX = 1.0f;
    input.fireHold = true;
    ++frame_;
    host.Frame(kFrame);
  }

  int EnemyShots() {
    int shots = 0;
    for (NpcAttack* attack : host.world().FindObjectsOfType<NpcAttack>()) {
      shots += attack->shotsFired();
    }
    return shots;
  }

  testing::TempFolder content;
  Host host;
  int playerHits = 0;

 private:
  int frame_ = 0;
};

void Report(benchmark::State& state, Fight& fight) {
  state.counters["player hits"] = double(fight.playerHits);
  state.counters["enemy shots"] = double(fight.EnemyShots());
}

// One frame of a fight that has started (2 s in: the enemies have closed in).
void BM_MissionFrame(benchmark::State& state) {
  Fight fight(int(state.range(0)));
  for (int i = 0; i < 120; ++i) fight.Frame();
  for (auto _ : state) fight.Frame();
  Report(state, fight);
}
BENCHMARK(BM_MissionFrame)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// A whole 5-minute mission with 30 enemies at 60 frames a second, set-up
// included; the counters give its slowest frames.
void BM_MissionFiveMinutes(benchmark::State& state) {
  constexpr int kFrames = 5 * 60 * 60;
  std::vector<double> frames(kFrames);
  for (auto _ : state) {
    Fight fight(30);
    for (double& seconds : frames) {
      auto start = std::chrono::steady_clock::now();
      fight.Frame();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, fight);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["p99 frame ms"] = frames[std::size_t(kFrames * 0.99)] * 1e3;
  state.counters["max frame ms"] = frames.back() * 1e3;
}
BENCHMARK(BM_MissionFiveMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ds
BENCHMARK_MAIN();
