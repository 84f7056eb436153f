/*
 * Runs the weapon store screen: paging through items, buying and selecting guns, topping up health
 * and leaving for other scenes. The current item number lives in a host service, and paging,
 * buying and selecting all work from it. Ownership, cash and health live in the save, so the
 * controls are worked out from there whenever an item is shown. Opening settles ownership first,
 * then locks, model and controls. Messages are shown at once and hidden later by the timed
 * sequences at the end.
 */
#include "armory/inventory.h"

#include <array>

#include "armory/gun_table.h"
#include "core/cash.h"
#include "core/save_keys.h"
#include "platform/app/application.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/ads_controller.h"

namespace ds {

namespace {

// The scene's price field of each item, by item number.
constexpr std::array<int Inventory::*, kGunCount> kPriceFields{
    nullptr,
    &Inventory::DoubleGun_Price,
    &Inventory::QK_Price,
    &Inventory::Shotgun_Price,
    &Inventory::Scar_price,
    &Inventory::SMG3_price,
    &Inventory::Carbine_price,
    &Inventory::HMG64_price,
    &Inventory::Grenade_Price,
};

// Items 1 to 8 have a price; item 0, the starting gun, does not.
bool ForSale(int item) {
  return item >= 1 && item <= kGrenadeGun;
}

// Guns 1 to 7 can be the store's current gun; the grenade cannot.
bool CanBeCurrent(int item) {
  return item >= 1 && item < kGrenadeGun;
}

}  // namespace

void Inventory::Describe(TypeBuilder<Inventory>& t) {
  t.Field("Weapons", &Inventory::Weapons)
      .Field("Lock", &Inventory::Lock)
      .Field("AllGuns", &Inventory::AllGuns)
      .Field("Loading", &Inventory::Loading)
      .Field("BuyBtn", &Inventory::BuyBtn)
      .Field("SelectBtn", &Inventory::SelectBtn)
      .Field("PriceObj", &Inventory::PriceObj)
      .Field("PriceTxt", &Inventory::PriceTxt)
      .Field("PopupObj", &Inventory::PopupObj)
      .Field("Popup", &Inventory::Popup)
      .Field("NoCoins", &Inventory::NoCoins)
      .Field("GunEquiped", &Inventory::GunEquiped)
      .Field("InventoryWeapons", &Inventory::InventoryWeapons)
      .Field("EquippedWeapons", &Inventory::EquippedWeapons)
      .Field("HealthDialogue", &Inventory::HealthDialogue)
      .Field("HealthTxt", &Inventory::HealthTxt)
      .Field("HealthBar", &Inventory::HealthBar)
      .Field("Cash", &Inventory::Cash)
      .Field("RewardVideoBtn", &Inventory::RewardVideoBtn)
      .Field("QK_Price", &Inventory::QK_Price)
      .Field("DoubleGun_Price", &Inventory::DoubleGun_Price)
      .Field("Shotgun_Price", &Inventory::Shotgun_Price)
      .Field("Scar_price", &Inventory::Scar_price)
      .Field("SMG3_price", &Inventory::SMG3_price)
      .Field("Carbine_price", &Inventory::Carbine_price)
      .Field("HMG64_price", &Inventory::HMG64_price)
      .Field("Grenade_Price", &Inventory::Grenade_Price)
      .Field("Price", &Inventory::Price)
      .Field("Brimvale2Link", &Inventory::Brimvale2Link)
      .Op("NextGunSelection", &Inventory::NextGunSelection)
      .Op("PreGunSelection", &Inventory::PreGunSelection)
      .Op("Buy", &Inventory::Buy)
      .Op("SelectGunFun", &Inventory::SelectGunFun)
      .Op("HealthAdd", &Inventory::HealthAdd)
      .Op("IncreaseHealth", &Inventory::IncreaseHealth)
      .Op("NoHealth", &Inventory::NoHealth)
      .Op("ShowInVentory", &Inventory::ShowInVentory)
      .Op("ShowEquiped", &Inventory::ShowEquiped)
      .Op("Play", &Inventory::Play)
      .Op("Back", &Inventory::Back)
      .Op("RewardVideo", &Inventory::RewardVideo)
      .Op("Brimvale2", &Inventory::Brimvale2)
      .Op("Set", &Inventory::Set)
      .Op("Clear", &Inventory::Clear)
      .Op("Wait", &Inventory::Wait)
      .Op("Deactive", &Inventory::Deactive);
}

// Returns a reference into the host's service, so paging changes the shared number itself. It
// outlives this component, which is how the next visit finds it.
int& Inventory::item() {
  return host().Service<InventoryStatics>().gunno;
}

int Inventory::gunno() const {
  return host().Service<InventoryStatics>().gunno;
}

// The range check also guards the table: entry 0 is a null member pointer and must not be
// followed. The prices themselves come from the scene's fields.
int Inventory::PriceOf(int number) const {
  if (!ForSale(number)) return 0;
  return this->*kPriceFields[number];
}

// --- Opening -----------------------------------------------------------------

void Inventory::OnCreated() {
  Step("OnCreated", [&] {
    if (AdsController* ads = AdsController::Instance(host())) ads->Call_Banner_Mediation_Direct();
  });
  // Ownership is settled here and just below, before the lock loop, so that the loop also hides
  // the locks of items granted on this visit.
  MarkGunOwned(store(), kGrenadeGun);  // the grenade always shows as owned
  // Puts game time back to normal speed, whatever scale the previous scene left; the banner timers
  // depend on it.
  host().clock().SetTimeScale(1.0f);
  if (IsOn(store(), keys::removeads)) {
    // With ads removed, every item from 1 to 8 becomes owned, and the reward button has no further
    // use.
    for (int gun = 1; gun < kGunCount; ++gun) MarkGunOwned(store(), gun);
    Step("OnCreated", [&] { RewardVideoBtn->SetActive(false); });
  }
  // Tests for a missing key, not for zero, so a saved health of 0 is kept. The ds:: is required:
  // inside this class a plain Set finds the member function and hides the free one.
  if (!Has(store(), keys::Health)) ds::Set(store(), keys::Health, kStartingHealth);
  // Starting at 1 matters: gun 0 has lock index -1, which is no valid position in Lock.
  for (int gun = 1; gun < kGunCount; ++gun) {
    if (!IsGunOwned(store(), gun)) continue;
    Step("OnCreated", [&] { Lock[kGunTable[gun].lockIndex]->SetActive(false); });
  }
  // The item number is kept from the last visit: the screen shows that item,
  // with its own controls and price, so that Buy charges what is on screen.
  Step("OnCreated", [&] { ShowOnly(item()); });
  // ShowControlsFor does nothing for item 0, so its buy button and price are hidden here.
  if (item() == kStartingGun) {
    Step("OnCreated", [&] { BuyBtn->SetActive(false); });
    Step("OnCreated", [&] { PriceObj->SetActive(false); });
  }
  ShowControlsFor(item());
  // The health read-out shows the saved health, not the scene's.
  ShowHealth(Get(store(), keys::Health));
}

// Compares the saved cash with the last value shown and rebuilds the text only on a change, so
// purchases appear without each of them updating the label.
void Inventory::OnFrame() {
  const int cash = Get(store(), keys::Cash);
  if (shownCash_ == cash) return;
  Cash->text = std::to_string(cash);
  shownCash_ = cash;
}

// --- Paging ------------------------------------------------------------------

void Inventory::NextGunSelection() {
  int& number = item();
  // Stops at the last model: with 9 weapons the number goes no higher than 8. The controls are
  // refreshed even when it did not move.
  if (number < Weapons.Length() - 1) {
    ++number;
    log().Write("Gun Number " + std::to_string(number));
    Step("NextGunSelection", [&] { ShowOnly(number); });
  }
  ShowControlsFor(number);
  StartSequence(Wait(0.1f), "Wait");
}

void Inventory::PreGunSelection() {
  int& number = item();
  // The first item is the end of the list; there is no wrap to the last one.
  if (number <= 0) return;
  --number;
  Step("PreGunSelection", [&] { ShowOnly(number); });
  // Item 0 is not for sale, so the buy controls are hidden directly, as on opening.
  if (number == kStartingGun) {
    Step("PreGunSelection", [&] { BuyBtn->SetActive(false); });
    Step("PreGunSelection", [&] { PriceObj->SetActive(false); });
    return;
  }
  ShowControlsFor(number);
}

// Hides every model before showing one, so it does not need to know which was visible. The number
// must be a valid index into Weapons.
void Inventory::ShowOnly(int number) {
  for (ObjectRef& model : Weapons) model->SetActive(false);
  Weapons[number]->SetActive(true);
}

void Inventory::ShowControlsFor(int number) {
  if (!ForSale(number)) return;
  const bool owned = IsGunOwned(store(), number);
  // Price changes only for an item still to be bought, and the label below is written under the
  // same condition. An owned item leaves the last price in the field.
  if (!owned) Price = PriceOf(number);
  Step("ShowControls", [&] { BuyBtn->SetActive(!owned); });
  Step("ShowControls", [&] { PriceObj->SetActive(!owned); });
  Step("ShowControls", [&] { SelectBtn->SetActive(owned); });
  if (!owned) Step("ShowControls", [&] { PriceTxt->text = std::to_string(Price); });
}

// --- Buying and choosing -----------------------------------------------------

void Inventory::Buy() {
  // Clears the warning of an earlier attempt before anything else, so it goes away even when the
  // purchase stops at one of the checks below.
  Step("Buy", [&] { NoCoins->SetActive(false); });
  const int number = item();
  if (!ForSale(number)) return;
  // An owned item is not sold twice, whatever control is left on screen.
  if (IsGunOwned(store(), number)) return;
  // Reads the price again for the current item instead of relying on what Price held from the last
  // page.
  Price = PriceOf(number);
  // Payment comes before ownership, so a refused payment leaves the gun locked. Cash:: names the
  // class although this component has a field of that name, because lookup before :: skips names
  // that are not types.
  if (!Cash::Spend(store(), Price)) {
    Step("Buy", [&] { NoCoins->SetActive(true); });
    ShowPopup(kNotEnoughCash);
  } else {
    MarkGunOwned(store(), number);
    Step("Buy", [&] { BuyBtn->SetActive(false); });
    Step("Buy", [&] { PriceObj->SetActive(false); });
    ShowPopup(kGunTable[number].unlockMessage);
    Step("Buy", [&] { Lock[kGunTable[number].lockIndex]->SetActive(false); });
    // A bought gun is selected straight away, for example item 6 sets CurrentGun to 6. The grenade
    // is owned without replacing the current gun.
    if (CanBeCurrent(number)) ds::Set(store(), keys::CurrentGun, number);
  }
  // Both outcomes showed a popup, so both need it hidden again; the early returns above showed
  // none.
  StartSequence(Deactive(), "Deactive");
}

void Inventory::SelectGunFun() {
  const int number = item();
  // The starting gun and the grenade leave CurrentGun as it was. The grenade still gets the
  // equipped banner below, because it passes the wider ForSale test.
  if (CanBeCurrent(number)) ds::Set(store(), keys::CurrentGun, number);
  if (ForSale(number)) {
    Step("SelectGunFun", [&] { BuyBtn->SetActive(false); });
    Step("SelectGunFun", [&] { PriceObj->SetActive(false); });
    Step("SelectGunFun", [&] { GunEquiped->SetActive(true); });
  }
  StartSequence(Wait(0.1f), "Wait");
}

// Only shows the message. Callers start Deactive themselves to have it hidden.
void Inventory::ShowPopup(std::string_view message) {
  Step("ShowPopup", [&] { Popup->text = std::string(message); });
  Step("ShowPopup", [&] { PopupObj->SetActive(true); });
}

// --- Health ------------------------------------------------------------------

void Inventory::HealthAdd() {
  if (Get(store(), keys::Health) == kFullHealth) return;
  HealthDialogue->SetActive(true);
}

void Inventory::IncreaseHealth() {
  // The payment decides the path: when it is refused, health stays unchanged and the dialogue
  // gives way to the popup.
  if (!Cash::Spend(store(), kHealthPrice)) {
    Step("IncreaseHealth", [&] { HealthDialogue->SetActive(false); });
    ShowPopup(kNotEnoughCash);
    StartSequence(Deactive(), "Deactive");
    return;
  }
  // The new total returned by Add feeds the read-out, so screen and save agree without a second
  // read.
  const int health = Add(store(), keys::Health, kHealthStep);
  ShowHealth(health);
  Step("IncreaseHealth", [&] { HealthDialogue->SetActive(false); });
}

void Inventory::NoHealth() {
  HealthDialogue->SetActive(false);
}

void Inventory::ShowHealth(int health) {
  // Text and bar get the same number; the slider takes it as a float.
  Step("ShowHealth", [&] { HealthTxt->text = std::to_string(health); });
  Step("ShowHealth", [&] { HealthBar->SetValue(static_cast<float>(health)); });
}

// --- Panels and leaving ------------------------------------------------------

void Inventory::ShowInVentory() {
  Step("ShowInVentory", [&] { InventoryWeapons->SetActive(true); });
  Step("ShowInVentory", [&] { EquippedWeapons->SetActive(false); });
}

void Inventory::ShowEquiped() {
  Step("ShowEquiped", [&] { InventoryWeapons->SetActive(false); });
  Step("ShowEquiped", [&] { EquippedWeapons->SetActive(true); });
}

void Inventory::Play() {
  // The loading panel replaces the guns before the scene is requested.
  Step("Play", [&] { AllGuns->SetActive(false); });
  Step("Play", [&] { Loading->SetActive(true); });
  host().scenes().LoadScene(kPlayScene);
}

void Inventory::Back() {
  host().scenes().LoadScene(kBackScene);
}

void Inventory::RewardVideo() {
  AdsController* ads = AdsController::Instance(host());
  // Leaving here also skips the reward flag, so the save is unchanged when there is no controller
  // to ask.
  if (ads == nullptr) {
    log().Write("Inventory: no ad controller to ask for a rewarded video");
    return;
  }
  ads->Call_Rewarded_Menu();
  ds::Set(store(), keys::reward, 1);
}

void Inventory::Brimvale2() {
  host().Service<Application>().OpenURL(Brimvale2Link);
}

// --- Developer controls ------------------------------------------------------

bool Inventory::DeveloperControl(std::string_view name) {
  // Gate for the controls that overwrite or erase the save. Callers act only on true; otherwise
  // the log names the control that was refused.
  if (host().Service<Application>().developerMode()) return true;
  log().Write("Inventory: " + std::string(name) +
              " is a developer control; developer mode is off, the save is left as it is");
  return false;
}

void Inventory::Set() {
  if (DeveloperControl("Set")) ds::Set(store(), keys::Cash, kDeveloperCash);
}

void Inventory::Clear() {
  // Erases the whole store, not just the armory's keys, so ownership, cash and health all go.
  if (DeveloperControl("Clear")) store().DeleteAll();
}

// --- Timed banners -----------------------------------------------------------

Sequence Inventory::Wait(float /*ignored*/) {
  // The length comes from this constant alone; the 0.1 passed by the callers has no effect.
  co_await WaitSeconds(kBannerSeconds);
  GunEquiped->SetActive(false);
}

// Hides the popup after its own delay, measured from the start of the sequence.
Sequence Inventory::Deactive() {
  co_await WaitSeconds(kPopupSeconds);
  PopupObj->SetActive(false);
}

}  // namespace ds
