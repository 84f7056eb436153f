#pragma once

#include <optional>
#include <span>

namespace ds::bot {

// A gun of the armory's upgrade screen as the player reads it: its lock and
// its price tag.
struct GunOffer {
  int gun = 0;
  bool owned = false;
  int price = 0;  // shown on a gun not owned yet
};

// What a steady player does with the cash: buy the next gun after the best
// one owned when the cash covers it, and carry the best gun owned (the new
// one if bought) into the mission, upgraded as far as the cash then goes.
struct ArmoryPlan {
  std::optional<int> buy;
  int carry = 0;
};

ArmoryPlan PlanArmory(int cash, std::span<const GunOffer> guns);

}  // namespace ds::bot
