#pragma once

#include "app/bot/player_view.h"

namespace ds::bot {

// The armory's upgrade screen, worked through its buttons: look at each gun
// (its lock and price tag), buy the next one the cash covers, upgrade the
// gun carried while the cash covers the shown upgrade price, then choose it.
class ArmoryShopper {
 public:
  // The upgrade screen's guns (Upgrades/GunButtons/Gun0 to Gun6).
  static constexpr int kGuns = 7;
  static constexpr int kMostUpgrades = 3;

  explicit ArmoryShopper(PlayerView& view) : view_(view) {}

  // Shops and taps Select (and the upgrade offer's Continue); the level
  // selection loads at the end of the frame.
  void Shop();

 private:
  void Look(int gun);
  int Cash() const;

  PlayerView& view_;
};

}  // namespace ds::bot
