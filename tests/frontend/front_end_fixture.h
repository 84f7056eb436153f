/*
 * Gives menu tests a host that runs on a temporary folder filled with copies of the fixture's
 * scenes. The constructor registers the types and writes the files, a test may then edit them, and
 * Start or Load brings a scene up. Helpers throw when a file, a text or a scene is missing, so a
 * test stops with the reason instead of running on wrong content.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "controls/controls_types.h"
#include "core/core_types.h"
#include "frontend/frontend_types.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/platform_types.h"
#include "services/services_types.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/scene_queries.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {

// Binary mode keeps line endings as they are in the file, which matters because edits match exact
// text, line breaks included.
inline std::string MissionData(const std::string& relative) {
  std::ifstream in(std::string(DS_MISSION_DATA_DIR) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("no fixture file " + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Changes the first match only, in its own copy of the text. A missing match throws, so a reworded
// fixture cannot leave a test running on an unedited scene.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("the fixture has no '" + from + "'");
  return text.replace(at, from.size(), to);
}

// The mission fixture's front end (consent screen, main menu, the menu
// music) with an armory scene for Play to reach. Scenes can be edited before
// the host first loads one.
class FrontEndTest : public ::testing::Test, protected SceneQueries {
 protected:
  // The base is built before host, so it can only take the reference here. The body runs with host
  // already built on the still empty folder.
  FrontEndTest() : SceneQueries(host) {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterServicesTypes();
    RegisterControlsTypes();
    RegisterFrontendTypes();
    content.Write("build.yaml", "scenes: [Consent, MainMenu, Inventory]\n");
    content.Write("settings/ads.yaml", MissionData("settings/ads.yaml"));
    content.Write("scenes/Consent.yaml", MissionData("scenes/Consent.yaml"));
    content.Write("scenes/MainMenu.yaml", MissionData("scenes/MainMenu.yaml"));
    content.Write("templates/MenuMusic.yaml", MissionData("templates/MenuMusic.yaml"));
    content.Write("scenes/Inventory.yaml", "objects: [{name: Armory}]\n");
  }

  void Load(const std::string& scene) {
    std::vector<LoadError> errors;
    // Loads without running a frame; callers run the frames they need.
    if (!host.scenes().LoadSceneNow(scene, &errors)) {
      std::string why;
      for (const LoadError& e : errors) why += e.ToString() + "\n";
      throw std::runtime_error("scene '" + scene + "' did not load:\n" + why);
    }
  }
  // Starts the game as a player does: the consent screen, then what follows.
  void Start(int frames = 2) {
    Load("Consent");
    // Two frames are enough to pass from the consent screen to the menu when consent is already
    // stored.
    host.RunFrames(frames, kFrame);
  }

  void Tap(const std::string& path) { host.Tap(Object(path)); }
  std::string Scene() { return host.scenes().activeSceneName(); }

  static constexpr float kFrame = 1.0f / 60.0f;
  // Declared before host, which needs its path, and so also removed after host is gone.
  TempFolder content;
  Host host{QuietOptions(content.path())};
};

}  // namespace ds::testing
