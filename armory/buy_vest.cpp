/*
 * Sells the armour vest and keeps its state in the save. Creation clears the ReduceDamage flag;
 * BuyTheVest reads it, then the cash, and either completes the sale or only shows a message. The
 * three messages share one timed sequence.
 */
#include "armory/buy_vest.h"

#include "core/cash.h"
#include "core/save_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ds {

void BuyVest::Describe(TypeBuilder<BuyVest>& t) {
  t.Field("VestPrice", &BuyVest::VestPrice)
      .Field("buyBtn", &BuyVest::buyBtn)
      .Field("btnText", &BuyVest::btnText)
      .Field("Congrats", &BuyVest::Congrats)
      .Field("Warning", &BuyVest::Warning)
      .Field("Info", &BuyVest::Info)
      .Op("BuyTheVest", &BuyVest::BuyTheVest)
      .Op("ShowCongrats", &BuyVest::ShowCongrats)
      .Op("ShowWarning", &BuyVest::ShowWarning)
      .Op("ShowInfo", &BuyVest::ShowInfo);
}

// The label and the control keep their scene state: the screen opens with
// the vest for sale.
void BuyVest::OnCreated() {
  Set(store(), keys::ReduceDamage, 0);
}

void BuyVest::BuyTheVest() {
  if (Get(store(), keys::ReduceDamage) != 0) {
    StartSequence(ShowInfo(), "ShowInfo");
    return;
  }
  // Cash equal to the price is enough: 500 buys a vest at 500.
  if (Cash::Of(store()) < VestPrice) {
    StartSequence(ShowWarning(), "ShowWarning");
    return;
  }
  StartSequence(ShowCongrats(), "ShowCongrats");
  // This flag is what turns the next press into the "already wearing" message, so no second
  // payment is taken.
  Set(store(), keys::ReduceDamage, 1);
  Cash::Spend(store(), VestPrice);
  btnText->text = kBoughtLabel;
  buyBtn->interactable = false;
}

Sequence BuyVest::ShowCongrats() {
  return ShowFor(Congrats);
}

Sequence BuyVest::ShowWarning() {
  return ShowFor(Warning);
}

Sequence BuyVest::ShowInfo() {
  return ShowFor(Info);
}

// The reference must stay valid across the wait; the callers pass fields of this component.
Sequence BuyVest::ShowFor(ObjectRef& message) {
  message->SetActive(true);
  co_await WaitSeconds(kMessageSeconds);
  message->SetActive(false);
}

}  // namespace ds
