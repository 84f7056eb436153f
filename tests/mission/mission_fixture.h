#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/controls_types.h"
#include "core/core_types.h"
#include "core/game_manager.h"
#include "core/save_keys.h"
#include "core/static_variables.h"
#include "frontend/frontend_types.h"
#include "mission/game_play.h"
#include "mission/mission_types.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/platform_types.h"
#include "services/services_types.h"
#include "tests/mission/stand_ins.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/scene_queries.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {

inline std::string ReadData(const std::string& relative) {
  std::ifstream in(std::string(DS_TEST_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The fixture mission scene with `from` replaced by `to` (each must be there).
inline std::string Edited(std::string scene, const std::string& from, const std::string& to) {
  const auto at = scene.find(from);
  if (at == std::string::npos) throw std::runtime_error("the fixture scene has no '" + from + "'");
  return scene.replace(at, from.size(), to);
}

// The fixture scene made into a chapter 2 and 3 scene: every per-level list
// is repeated to `slots` entries (the intro list to ten), as the real scene
// holds chapter 2 in slots 0 to 9 and chapter 3 in 10 to 19.
std::string SandstormScene(std::string scene, int slots = 20);

// A mission host with the fixture content: the consent scene with the ad
// controller, a main menu, "GamePlay" and "Sandstorm". Test mode is off, so
// the chapter comes from GameManager and the level from the store.
class MissionTest : public ::testing::Test, protected SceneQueries {
 protected:
  MissionTest() : SceneQueries(host) {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterControlsTypes();
    RegisterServicesTypes();
    RegisterMissionTypes();
    RegisterFrontendTypes();
    RegisterMissionStandIns();
    content.Write("build.yaml", "scenes: [Consent, MainMenu, GamePlay, Sandstorm]\n");
    content.Write("settings/ads.yaml", ReadData("settings/ads.yaml"));
    content.Write("scenes/Consent.yaml", ReadData("scenes/Consent.yaml"));
    content.Write("scenes/MainMenu.yaml", ReadData("scenes/MainMenu.yaml"));
    content.Write("templates/LoadingScreen.yaml", ReadData("templates/LoadingScreen.yaml"));
    content.Write("templates/MenuMusic.yaml", ReadData("templates/MenuMusic.yaml"));
    SetScene(Edited(ReadData("scenes/GamePlay.yaml"), "Testing: true", "Testing: false"));
  }

  // The mission scene both names load; edit it before Start.
  void SetScene(const std::string& text) {
    scene = text;
    content.Write("scenes/GamePlay.yaml", scene);
    content.Write("scenes/Sandstorm.yaml", SandstormScene(scene));
  }

  // Chooses chapter and level as the menus do, loads the mission scene and
  // runs its first frame. Chapter 1 plays in "GamePlay", the others in "Sandstorm".
  GamePlay& Start(int chapter, int level) {
    GameManager::Statics(host).Mode = chapter;
    Set(host.store(), keys::SelectedLevel, level);
    return Load(chapter == 1 ? "GamePlay" : "Sandstorm");
  }

  GamePlay& Load(const std::string& name) {
    std::vector<LoadError> errors;
    if (!host.scenes().LoadSceneNow(name, &errors)) {
      std::string why;
      for (const LoadError& e : errors) why += e.ToString() + "\n";
      throw std::runtime_error("the mission scene did not load:\n" + why);
    }
    host.Frame(kFrame);
    GamePlay* mission = GamePlay::instance(host);
    if (mission == nullptr) throw std::runtime_error("the scene made no GamePlay");
    return *mission;
  }

  void RunSeconds(double seconds) { host.RunSeconds(seconds, 1.0f / kFrame); }

  static constexpr float kFrame = 1.0f / 60.0f;
  TempFolder content;
  Host host{QuietOptions(content.path())};
  std::string scene;
};

}  // namespace ds::testing
