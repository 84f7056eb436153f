#pragma once

#include <optional>
#include <string>

#include "app/bot/armory_shopper.h"
#include "app/bot/player_view.h"

namespace ds::bot {

// The way from wherever the game is to a mission's start, as a player taps
// it: the consent screen, the main menu, the armory (where it shops), the
// level selection's chapter and level, the loading screen.
class ScreenWalker {
 public:
  // The longest a screen may take to answer a tap, in game seconds.
  static constexpr double kPatienceSeconds = 15.0;

  explicit ScreenWalker(PlayerView& view) : view_(view), shopper_(view) {}

  // Leaves a mission for the main menu through its outcome dialog's menu
  // button; says whether one took the tap.
  bool LeaveMission();
  // Walks to the level selection through the armory (from the level
  // selection too: back to the menu, into the armory, and on). Nothing once
  // there; else what stopped it.
  std::optional<std::string> ToLevelSelection();
  // From the level selection into the mission until its objective dialog
  // shows. Nothing once there; else what stopped it ("locked", ...).
  std::optional<std::string> IntoMission(int chapter, int level);

 private:
  bool WaitForSceneOtherThan(const std::string& scene);

  PlayerView& view_;
  ArmoryShopper shopper_;
};

}  // namespace ds::bot
