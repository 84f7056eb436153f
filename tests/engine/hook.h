/*
 * Lets a test run its own code inside the engine's callbacks by assigning lambdas to the members
 * of a component. Each override forwards to its member.
 */
#pragma once

#include <functional>

#include "platform/engine/world.h"

namespace ds::testing {

// A component whose callbacks are set by the test.
class Hook : public Component {
 public:
  static constexpr std::string_view kTypeName = "Hook";
  static void Describe(TypeBuilder<Hook>& t) {
    t.Field("target", &Hook::target).Field("targets", &Hook::targets).Op("Fire", &Hook::Fire);
  }

  ObjectRef target;
  Array<ObjectRef> targets;
  // Any of them may stay unset: the overrides test first, because calling an empty std::function
  // throws std::bad_function_call.
  std::function<void()> onFrame, onFirstFrame, onEnabled, onDisabled, onDestroyed, onFire;

  void Fire() {
    if (onFire) onFire();
  }
  void OnFrame() override {
    if (onFrame) onFrame();
  }
  void OnFirstFrame() override {
    if (onFirstFrame) onFirstFrame();
  }
  void OnEnabled() override {
    if (onEnabled) onEnabled();
  }
  void OnDisabled() override {
    if (onDisabled) onDisabled();
  }
  void OnDestroyed() override {
    if (onDestroyed) onDestroyed();
  }
};

}  // namespace ds::testing
