#pragma once

#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace ds::demo {

// Shows the "Go!" banner a moment after the scene starts. The wait is in game
// time, so a paused game (time scale 0) never gets there.
class DemoBanner : public Component {
 public:
  static constexpr std::string_view kTypeName = "DemoBanner";
  static void Describe(TypeBuilder<DemoBanner>& t);

  ObjectRef banner;
  Ref<Text> label;
  float delay = 1.5f;

  void OnFirstFrame() override;
  Sequence ShowAfter(float seconds);
};

}  // namespace ds::demo
