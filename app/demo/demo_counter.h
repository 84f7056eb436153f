#pragma once

#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace ds::demo {

// Counts taps on the demo's button: shows "Taps: N", keeps the count in the
// save store across runs, plays a click and reports each tap.
class DemoCounter : public Component {
 public:
  static constexpr std::string_view kTypeName = "DemoCounter";
  static void Describe(TypeBuilder<DemoCounter>& t);

  Ref<Text> label;
  Ref<AudioSource> click;
  int taps = 0;

  void OnCreated() override;
  void Tap();

 private:
  void Show();
};

}  // namespace ds::demo
