#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class FPSPlayer;

// A testers' button: hands the player every weapon with full ammunition.
class MaintestingScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "MaintestingScript";
  static void Describe(TypeBuilder<MaintestingScript>& t);

  void OnFirstFrame() override;
  void AllWeapons();

  Ref<FPSPlayer> PlayerComponent;  // found through the main camera on the first frame
};

}  // namespace ds
