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

namespace ds::testing {

// The mission fixture's armory scene ("Inventory": the store and the upgrade
// screen), opened after the consent scene that starts the ad controller.
class ArmoryTest : public ::testing::Test {
 protected:
  // Every type: the screens the armory leads to are loaded too.
  ArmoryTest() { RegisterGameTypes(); }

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

  GameObject& Object(const std::string& path) {
    GameObject* object = host.world().FindByPath(path);
    if (object == nullptr) throw std::runtime_error("no object '" + path + "'");
    return *object;
  }
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  template <class T>
  T& Component(const std::string& path) {
    T* found = Object(path).GetComponent<T>();
    if (found == nullptr) throw std::runtime_error("'" + path + "' lacks the component");
    return *found;
  }
  const std::string& TextOf(const std::string& path) { return Component<Text>(path).text; }
  int Read(const IntKey& key) { return Get(host.store(), key); }
  void Write(const IntKey& key, int value) { Set(host.store(), key, value); }
  int Cash() { return Read(keys::Cash); }
  bool Logged(const std::string& text) { return host.log().Contains(text); }
  void RunSeconds(double seconds) { host.RunSeconds(seconds, 1.0f / kFrame); }
  void Tap(const std::string& path) { host.Tap(Object(path)); }

  static constexpr float kFrame = 1.0f / 60.0f;
  Host host{QuietOptions(DS_MISSION_DATA_DIR)};
};

}  // namespace ds::testing
