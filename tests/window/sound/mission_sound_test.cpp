// A short mission played as a player plays it, heard through the mixer.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer/sound_layer.h"
#include "platform/engine/host.h"
#include "platform/scenario/expectation_checker.h"
#include "platform/scenario/scenario_reader.h"
#include "platform/scenario/step_runner.h"

namespace ds {
namespace {

TEST(MissionSound, TheMissionsClipsStartInTheOrderTheGamePlaysThem) {
  RegisterGameTypes();
  std::vector<LoadError> errors;
  const std::string file = std::string(DS_CONTENT_DIR) + "/scenarios/ch1_level0_complete.yaml";
  const std::optional<Scenario> scenario = ScenarioReader::Read(file, errors);
  ASSERT_TRUE(scenario) << (errors.empty() ? "" : errors.front().ToString());

  Host host(HostOptions{.seed = scenario->seed, .contentDir = DS_CONTENT_DIR, .echoLog = false});
  for (const auto& [key, value] : scenario->storeKeys) value.WriteTo(host.store(), key);
  SoundLayer layer(host, SoundOptions{.folder = DS_SOUND_DIR});
  ASSERT_TRUE(layer.open());
  StepRunner runner(host, file);
  ExpectationChecker checker(host, file);
  for (const ScenarioStep& step : scenario->steps) {
    const StepResult result = step.IsExpectation() ? checker.Check(step) : runner.Run(step);
    ASSERT_EQ(result.status, StepResult::Status::kDone)
        << step.Describe() << ": " << result.failure;
    layer.AfterFrame();
  }

  const std::vector<PlayRecord>& plays = host.Service<AudioSystem>().plays();
  std::vector<std::string> played;
  for (const PlayRecord& play : plays) played.push_back(play.clip);
  std::vector<std::string> heard;
  for (const StartedSound& sound : layer.started()) {
    heard.push_back(sound.clip);
    EXPECT_NE(sound.file, "fallback.wav") << sound.clip << " has no sound of its own";
  }
  EXPECT_EQ(heard, played);
  // The guards' fire, the pistol's shots, the falls and the exit at least.
  for (const char* clip :
       {"enemy shot", "pistol shot", "enemy death", "exit reached", "level complete"}) {
    EXPECT_NE(std::find(heard.begin(), heard.end(), clip), heard.end()) << clip;
  }
  // The guards shoot from down the street: placed away from the player, they
  // are quieter than the player's own pistol at the camera.
  for (const StartedSound& sound : layer.started()) {
    if (sound.clip == "enemy shot") {
      EXPECT_LT(sound.volume, 0.5f);
    } else if (sound.clip == "pistol shot") {
      EXPECT_GT(sound.volume, 0.9f);
    }
  }
}

}  // namespace
}  // namespace ds
