/*
 * Works the upgrade screen through taps and what it displays. Shop visits the guns to collect
 * offers, hands them to PlanArmory with the cash, then buys, upgrades and selects as planned. A
 * frame runs after a tap before the screen is read again, so the reading shows its effect.
 */
#include "app/bot/armory_shopper.h"

#include <array>
#include <string>

#include "app/bot/armory_plan.h"
#include "platform/engine/host.h"

namespace ds::bot {

namespace {

std::string GunButton(int gun) {
  return "Upgrades/GunButtons/Gun" + std::to_string(gun);
}

}  // namespace

void ArmoryShopper::Look(int gun) {
  view_.Tap(GunButton(gun));
  view_.host().RunFrames(1);  // the screen shows the gun's lock and price
}

int ArmoryShopper::Cash() const {
  return view_.NumberOf("Cash").value_or(0);
}

void ArmoryShopper::Shop() {
  std::array<GunOffer, kGuns> offers{};
  int shown = 0;
  // Stops at the first button not shown, so the offers stay contiguous: with Gun0 to Gun3 shown,
  // shown ends at 4.
  for (int gun = 0; gun < kGuns && view_.IsShown(GunButton(gun)); ++gun, ++shown) {
    Look(gun);
    offers[gun] = {.gun = gun,
                   .owned = !view_.IsShown(GunButton(gun) + "/Lock"),
                   .price = view_.NumberOf("Upgrades/PriceTag/Price").value_or(0)};
  }
  const ArmoryPlan plan = PlanArmory(Cash(), std::span(offers.data(), shown));
  if (plan.buy) {
    Look(*plan.buy);
    view_.Tap("Upgrades/Buy");
    view_.host().RunFrames(1);
  }
  // The survey left the last gun on view, so the carried one is tapped again before upgrading.
  Look(plan.carry);
  for (int step = 0; step < kMostUpgrades && view_.IsShown("Upgrades/Upgrade"); ++step) {
    const std::optional<int> cost = view_.NumberOf("Upgrades/UpgradeCost/Price");
    // Cash is read anew at each step because the upgrade before it was paid for.
    if (!cost || *cost > Cash()) break;
    view_.Tap("Upgrades/Upgrade");
    view_.host().RunFrames(1);
  }
  view_.Tap("Upgrades/Select");
  view_.host().RunFrames(1);
  // Below the top level the screen offers one more upgrade first.
  if (!view_.Tap("Upgrades/UpgradeOffer/Continue")) view_.Tap("Upgrades/Continue");
}

}  // namespace ds::bot
