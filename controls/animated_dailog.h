#pragma once

#include "controls/typewriter_dialog.h"

namespace ds {

// A cut-scene caption: types its lines by itself from its first frame.
class AnimatedDailog : public TypewriterDialog {
 public:
  static constexpr std::string_view kTypeName = "AnimatedDailog";
  static void Describe(TypeBuilder<AnimatedDailog>& t);

  void OnFirstFrame() override;
};

}  // namespace ds
