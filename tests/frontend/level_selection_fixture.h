#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "core/save_keys.h"
#include "frontend/level_selection.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/scene_queries.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {

// A file of the mission fixture, which holds the menus.
inline std::string MissionData(const std::string& relative) {
  std::ifstream in(std::string(DS_MISSION_DATA_DIR) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("the mission fixture has no '" + relative + "'");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with `from` replaced by `to` (it must be there).
inline std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("the fixture has no '" + from + "'");
  return text.replace(at, from.size(), to);
}

// The mission fixture's menus and missions in a folder of their own, so a
// test can edit a scene: the level selection, "GamePlay" out of test mode
// (it builds the level chosen here) and "Sandstorm".
class FrontendTest : public ::testing::Test, protected SceneQueries {
 protected:
  FrontendTest() : SceneQueries(host) {
    RegisterGameTypes();
    content.Write("build.yaml",
                  "scenes: [Consent, MainMenu, GamePlay, LevelSelection 1, Sandstorm]\n");
    for (const char* file :
         {"settings/ads.yaml", "scenes/Consent.yaml", "scenes/MainMenu.yaml",
          "scenes/LevelSelection 1.yaml", "scenes/Sandstorm.yaml", "templates/LoadingScreen.yaml",
          "templates/MenuMusic.yaml",
          // the grenade tutorial's guards
          "templates/Enemy.yaml", "templates/DroppedRifle.yaml", "templates/Rewards/100.yaml"}) {
      content.Write(file, MissionData(file));
    }
    content.Write("scenes/GamePlay.yaml",
                  Edited(MissionData("scenes/GamePlay.yaml"), "Testing: true", "Testing: false"));
  }

  void WriteScene(const std::string& name, const std::string& text) {
    content.Write("scenes/" + name + ".yaml", text);
  }

  // Loads a scene now and runs its first frame.
  void Load(const std::string& name) {
    std::vector<LoadError> errors;
    if (!host.scenes().LoadSceneNow(name, &errors)) {
      std::string why;
      for (const LoadError& e : errors) why += e.ToString() + "\n";
      throw std::runtime_error("'" + name + "' did not load:\n" + why);
    }
    host.Frame(kFrame);
  }

  Level_Selection& LevelSelection() {
    Load("LevelSelection 1");
    return Component<Level_Selection>("Screen");
  }

  const std::string& Scene() { return host.scenes().activeSceneName(); }
  void RunSeconds(double seconds) { host.RunSeconds(seconds, 1.0f / kFrame); }

  static constexpr float kFrame = 1.0f / 60.0f;
  TempFolder content;
  Host host{QuietOptions(content.path())};
};

}  // namespace ds::testing
