#pragma once

#include <string_view>

#include "platform/engine/object_ref.h"
#include "platform/engine/world.h"

namespace ds {

// The HUD's medal badge: shown as soon as this mission's medal is taken.
// The mission clears "Medal" as it starts, so the badge is this mission's.
class CheckMedal : public Component {
 public:
  static constexpr std::string_view kTypeName = "CheckMedal";
  static void Describe(TypeBuilder<CheckMedal>& t);

  void OnFrame() override;

  ObjectRef Medal;  // the badge
};

}  // namespace ds
