#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class FPSPlayer;
class Slider;

// The HUD's health read-out: a health bar and, for a player wearing the vest,
// an armour bar that damage drains first. It draws only when the player's hit
// points change. Once the armour bar reads 10 or less it stays where it is and
// the health bar takes over; a hit that goes through the last of the armour
// moves the health bar at once. Without the vest the armour bar stays empty.
class HealthReadout : public Component {
 public:
  static constexpr std::string_view kTypeName = "HealthReadout";
  static void Describe(TypeBuilder<HealthReadout>& t);

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  Ref<FPSPlayer> player;  // the scene's player controller when unset
  Ref<Slider> healthBar;
  Ref<Slider> armorBar;

  // The armour bar follows the armour only while it reads more than this.
  static constexpr float kArmorBarFloor = 10.0f;

 private:
  void Draw(const FPSPlayer& shown);

  bool vest_ = false;
  float lastHealth_ = -512.0f;  // no player has this: the first frame always draws
};

}  // namespace ds
