#pragma once

#include "controls/typewriter_dialog.h"

namespace ds {

// A mission briefing: waits for StartTyping (the mission controller fills the
// text first) and silences its typing sound once the last line is shown.
class AnimatedDailogLevel : public TypewriterDialog {
 public:
  static constexpr std::string_view kTypeName = "AnimatedDailogLevel";
  static void Describe(TypeBuilder<AnimatedDailogLevel>& t);

 protected:
  void OnLastLineShown() override;
};

}  // namespace ds
