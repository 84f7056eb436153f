#pragma once

#include <string_view>

#include "platform/engine/object_ref.h"
#include "platform/engine/world.h"

namespace ds {

// The mission's optional medal: the player walking into its trigger volume
// earns it ("Medal" = 1, until the next mission starts) and the pickup goes.
class MedalTrigger : public Component {
 public:
  static constexpr std::string_view kTypeName = "MedalTrigger";
  static void Describe(TypeBuilder<MedalTrigger>& t);

  static constexpr std::string_view kPlayerTag = "Player";

  void OnTriggerEnter(Collider& other) override;

  ObjectRef medalParent;  // the pickup, hidden once taken
};

}  // namespace ds
