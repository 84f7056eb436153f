#pragma once

#include "platform/engine/template_library.h"
#include "platform/engine/world.h"

namespace ds::demo {

// Drops a crate from a template once, a little after the scene starts, at a
// random spot (the scenario's seed decides where).
class DemoSpawner : public Component {
 public:
  static constexpr std::string_view kTypeName = "DemoSpawner";
  static void Describe(TypeBuilder<DemoSpawner>& t);

  TemplateRef crate;
  float delay = 1.0f;
  float spread = 2.0f;
  int spawned = 0;

  void OnFirstFrame() override;
  void Spawn();
};

}  // namespace ds::demo
