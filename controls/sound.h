#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace ds {

// The menu music: its object outlives scene loads, so the music plays on
// from the main menu through the armory and the level selection. The
// mission's start destroys it.
class Sound : public Component {
 public:
  static constexpr std::string_view kTypeName = "Sound";
  static void Describe(TypeBuilder<Sound>& t);

  void OnFirstFrame() override;
};

}  // namespace ds
