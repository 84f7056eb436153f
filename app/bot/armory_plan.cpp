/*
 * Goes by the order of the offers: the last owned gun counts as best, and the one right after it
 * is the sole candidate to buy.
 */
#include "app/bot/armory_plan.h"

namespace ds::bot {

ArmoryPlan PlanArmory(int cash, std::span<const GunOffer> guns) {
  ArmoryPlan plan;
  std::size_t best = 0;
  bool anyOwned = false;
  for (std::size_t i = 0; i < guns.size(); ++i) {
    if (guns[i].owned) {
      best = i;
      anyOwned = true;
    }
  }
  // With nothing owned, or no offers, the plan stays at gun 0 without a purchase.
  if (!anyOwned) return plan;
  plan.carry = guns[best].gun;
  const std::size_t next = best + 1;
  if (next < guns.size() && !guns[next].owned && guns[next].price <= cash) {
    plan.buy = guns[next].gun;
    plan.carry = guns[next].gun;
  }
  return plan;
}

}  // namespace ds::bot
