#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "armory/inventory.h"
#include "armory/upgrade.h"
#include "core/save_keys.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/scene_queries.h"

namespace ds::testing {

// The mission fixture's armory scene ("Inventory": the store and the upgrade
// screen), opened after the consent scene that starts the ad controller.
class ArmoryTest : public ::testing::Test, protected SceneQueries {
 protected:
  // Every type: the screens the armory leads to are loaded too.
  ArmoryTest() : SceneQueries(host) { RegisterGameTypes(); }

  // Opens the armory (again) and runs its first frame.
  void Open() {
    if (host.scenes().activeSceneName().empty()) LoadNow("Consent");
    LoadNow("Inventory");
    host.Frame(kFrame);
  }
  void LoadNow(const std::string& name) {
    std::vector<LoadError> errors;
    if (!host.scenes().LoadSceneNow(name, &errors)) {
      std::string why;
      for (const LoadError& e : errors) why += e.ToString() + "\n";
      throw std::runtime_error("'" + name + "' did not load:\n" + why);
    }
  }

  Inventory& Store() { return Component<Inventory>("Armory"); }
  Upgrade& Upgrades() { return Component<Upgrade>("Armory"); }

  const std::string& TextOf(const std::string& path) { return Component<Text>(path).text; }
  int Cash() { return Read(keys::Cash); }
  void RunSeconds(double seconds) { host.RunSeconds(seconds, 1.0f / kFrame); }
  void Tap(const std::string& path) { host.Tap(Object(path)); }

  static constexpr float kFrame = 1.0f / 60.0f;
  Host host{QuietOptions(DS_MISSION_DATA_DIR)};
};

}  // namespace ds::testing
