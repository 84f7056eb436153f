#pragma once

#include "platform/engine/world.h"

namespace ds::guide {

// A warning light that blinks: shows and hides `light` every `interval`
// seconds of game time (so a paused game holds it still), counting blinks.
class Blinker : public Component {
 public:
  static constexpr std::string_view kTypeName = "Blinker";
  static void Describe(TypeBuilder<Blinker>& t);

  ObjectRef light;
  float interval = 0.5f;
  int blinks = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  void Toggle();
  void SetInterval(float seconds);
};

// Registers the types of this folder for scene files, scenarios and check.
void RegisterGuideTypes();

}  // namespace ds::guide
