#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class GamePlay;

// A death volume: a character's body entering it (a body part carrying a hit
// box, `LocationDamage`) fails the mission.
class DeathOnCollide : public Component {
 public:
  static constexpr std::string_view kTypeName = "DeathOnCollide";
  static void Describe(TypeBuilder<DeathOnCollide>& t);

  void OnFirstFrame() override;
  void OnTriggerEnter(Collider& other) override;

  Ref<GamePlay> game;  // the scene's mission controller, found on the first frame
};

}  // namespace ds
