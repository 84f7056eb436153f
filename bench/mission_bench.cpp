// A fight in the fixture arena: the player walking in circles, turning and
// firing through the touch controls, and N of the game's own enemies around
// it (brain, legs, gun, health, seven hit boxes ready to go ragdoll, a health
// bar and a gun to drop), so that hits, provocation, deaths, rewards and the
// kill camera all run as in a mission. Per-frame costs for 10 to 1,000
// enemies, and one whole 5-minute mission with 30. Numbers go in the change
// notes; nothing here asserts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/game_types.h"
#include "combat/character_damage.h"
#include "core/game_manager.h"
#include "mission/game_play.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_attack.h"
#include "platform/fps/touch_input.h"
#include "tests/support/temp_folder.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRangeLevel = 1;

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

// The arena with ground for the largest fight and a clock that outlasts it;
// ten kills reach the range's target, so the far kill after them plays the
// kill camera once and the rest die as usual.
std::string FightScene() {
  std::string scene = ReadFixture("scenes/Arena.yaml");
  scene = ReplaceAll(scene, "size: [200, 1, 200]", "size: [400, 1, 400]");
  return ReplaceAll(scene, "{Rewards: 300, Enemies: 3, totalTime: 120,",
                    "{Rewards: 300, Enemies: 10, totalTime: 100000,");
}

// The mission started on the range (the player cannot be hurt), and
// `enemies` enemies on a spiral from 8 m out, all hunting the player. Enemy i
// always stands at the same place, so a larger fight adds enemies further
// out at the same density (30 reach to 30 m, 1,000 to 134 m) instead of
// crowding the same ground.
class Fight {
 public:
  explicit Fight(int enemies) : host(Options(content)) {
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    content.Write("build.yaml", "scenes: [Arena]\n");
    content.Write("settings/ads.yaml", ReadFixture("settings/ads.yaml"));
    content.Write("scenes/Arena.yaml", FightScene());
    for (const char* t : {"Enemy", "DroppedRifle", "Rewards/100", "LoadingScreen", "Barrel"}) {
      content.Write(std::string("templates/") + t + ".yaml",
                    ReadFixture(std::string("templates/") + t + ".yaml"));
    }
    host.store().SetFloat("Sensitivity", 1.0f);
    host.store().SetInt("SelectedLevel", kRangeLevel);
    host.store().SetInt("TotalGrenade", 0);
    GameManager::Statics(host).Mode = 1;
    if (!host.scenes().LoadSceneNow("Arena")) throw std::runtime_error("no mission scene");
    host.RunFrames(2, kFrame);
    host.Tap(*host.world().FindByPath("Dialogs/Objective/Start"));
    host.RunFrames(1, kFrame);
    host.world().FindByPath("Player")->GetComponent<FPSPlayer>()->invulnerable = true;
    GameObject& level = *host.world().FindByPath("Level1");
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
    const glm::quat facing = glm::quatLookAt(glm::normalize(-feet), glm::vec3(0, 1, 0));
    GameObject* enemy = host.scenes().templates().Instantiate("Enemy", feet, facing, &level);
    if (!enemy) throw std::runtime_error("no enemy template");
    enemy->GetComponent<NpcAi>()->huntPlayer = true;
    // Tough enough that the fight lasts the five minutes with deaths along the way.
    enemy->GetComponent<CharacterDamage>()->hitPoints = 400.0f;
  }

  // The player walks forward and back every 2 s while turning a degree a
  // frame (a circle of a few metres), firing throughout.
  void Frame() {
    TouchInput& touch = host.Service<TouchInput>();
    const bool forward = (frame_ / 120) % 2 == 0;
    for (InputSource* source : {&touch.Touch(), &touch.Device()}) {
      source->SetAxis("Joystick Move Y", forward ? 1.0f : -0.5f);
      source->SetAxis("Mouse X", 1.0f);
      source->SetButton("Fire", true);
    }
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
  int Kills() { return GamePlay::instance(host)->Enemieskilled; }

  testing::TempFolder content;
  Host host;

 private:
  int frame_ = 0;
};

void Report(benchmark::State& state, Fight& fight) {
  state.counters["kills"] = double(fight.Kills());
  state.counters["enemy shots"] = double(fight.EnemyShots());
}

// One frame of a fight that has started (2 s in: the enemies have closed in),
// over the next 10 s of it: a fixed number of frames, so that every run
// times the same stretch of the fight whatever the machine's speed.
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
    ->Iterations(600)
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
