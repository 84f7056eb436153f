#include "armory/vehicle_selection.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/save_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds {
namespace {

constexpr std::string_view kOwnedLabel = "OWNED";
constexpr std::string_view kBuyLabel = "BUY: ";
constexpr std::string_view kBalanceSuffix = " xp";

// One stat bar a step towards the shown model's value; a bar left unset or a
// value list too short for the model leaves that bar alone, without a log
// line every frame.
void MoveBar(const Ref<Slider>& bar, const Array<float>& values, int index, float share) {
  Slider* slider = bar.Get();
  if (slider == nullptr || index < 0 || index >= values.Length()) return;
  const float target = values[index];
  slider->SetValue(slider->value + (target - slider->value) * share);
}

// Prices are scene data: the balance stops at the int range.
int Subtract(int balance, int price) {
  const std::int64_t left = std::int64_t{balance} - price;
  return static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void VehicleSelection::Describe(TypeBuilder<VehicleSelection>& t) {
  t.Field("Cars", &VehicleSelection::Cars)
      .Field("Price", &VehicleSelection::Price)
      .Field("Speed", &VehicleSelection::Speed)
      .Field("Acceleration", &VehicleSelection::Acceleration)
      .Field("Handle", &VehicleSelection::Handle)
      .Field("Grip", &VehicleSelection::Grip)
      .Field("SpeedValue", &VehicleSelection::SpeedValue)
      .Field("AccelerationValue", &VehicleSelection::AccelerationValue)
      .Field("HandleValue", &VehicleSelection::HandleValue)
      .Field("GripValue", &VehicleSelection::GripValue)
      .Field("PriceText", &VehicleSelection::PriceText)
      .Field("EarningText", &VehicleSelection::EarningText)
      .Field("buyBtn", &VehicleSelection::buyBtn)
      .Field("selectbtn", &VehicleSelection::selectbtn)
      .Field("Panel", &VehicleSelection::Panel)
      .Field("VehicleInfoPanel", &VehicleSelection::VehicleInfoPanel)
      .Field("WarningPanel", &VehicleSelection::WarningPanel)
      .Field("UnlockDialoge", &VehicleSelection::UnlockDialoge)
      .Field("Loading", &VehicleSelection::Loading)
      .Field("MenuMusic", &VehicleSelection::MenuMusic)
      .Field("ClickSound", &VehicleSelection::ClickSound)
      .Field("carindex", &VehicleSelection::carindex)
      .Op("ShowGun", &VehicleSelection::ShowGun)
      .Op("SelectBtn", &VehicleSelection::SelectBtn)
      .Op("BuyBtn", &VehicleSelection::BuyBtn)
      .Op("UnlockYes", &VehicleSelection::UnlockYes)
      .Op("InfoPanelOkButton", &VehicleSelection::InfoPanelOkButton)
      .Op("InsufficeintCashOkButton", &VehicleSelection::InsufficeintCashOkButton)
      .Op("Back", &VehicleSelection::Back)
      .Op("BacKToMainMenu", &VehicleSelection::BacKToMainMenu)
      .Op("PlayClickSound", &VehicleSelection::PlayClickSound)
      .Op("CheckSound", &VehicleSelection::CheckSound);
}

void VehicleSelection::OnEnabled() {
  host().clock().SetTimeScale(1.0f);
}

// Opening the showroom shows the first model, which also makes it the gun of
// the next mission.
void VehicleSelection::OnFirstFrame() {
  ShowGun(0);
}

void VehicleSelection::OnFrame() {
  const int shown = Get(store(), keys::SelectedGun);
  const float share = std::min(1.0f, time().deltaTime() * kStatBarRate);
  MoveBar(Speed, SpeedValue, shown, share);
  MoveBar(Acceleration, AccelerationValue, shown, share);
  MoveBar(Handle, HandleValue, shown, share);
  MoveBar(Grip, GripValue, shown, share);
}

// The controls follow the model on screen: after one purchase the next model
// for sale must still show its price and the buy control.
void VehicleSelection::ShowGun(int index) {
  carindex = index;
  Set(store(), keys::SelectedGun, index);
  for (ObjectRef& car : Cars) {
    if (GameObject* model = car.Get()) model->SetActive(false);
  }
  Cars[index]->SetActive(true);
  ShowOwnership();
}

// Whatever is on screen is remembered; only an owned model leaves the showroom.
void VehicleSelection::SelectBtn() {
  Set(store(), keys::SelectedCar, carindex);
  if (!Owned()) return;
  Set(store(), keys::Vehicle, carindex);
  Loading->SetActive(true);
}

void VehicleSelection::BuyBtn() {
  if (!Pay()) return;
  VehicleInfoPanel->SetActive(true);
  Panel->SetActive(false);
  ShowBalance();
}

void VehicleSelection::UnlockYes() {
  if (!Pay()) {
    UnlockDialoge->SetActive(false);
    return;
  }
  UnlockDialoge->SetActive(false);
  ShowBalance();
  buyBtn->SetActive(false);
  selectbtn->SetActive(true);
}

void VehicleSelection::InfoPanelOkButton() {
  VehicleInfoPanel->SetActive(false);
  Panel->SetActive(true);
  ShowOwnership();
}

void VehicleSelection::ShowOwnership() {
  if (Owned()) {
    PriceText->text = kOwnedLabel;
    buyBtn->SetActive(false);
    selectbtn->SetActive(true);
  } else {
    buyBtn->SetActive(true);
    selectbtn->SetActive(false);
    PriceText->text =
        std::string(kBuyLabel) + std::to_string(Price[carindex]) + std::string(kBalanceSuffix);
  }
}

void VehicleSelection::InsufficeintCashOkButton() {
  WarningPanel->SetActive(false);
  Panel->SetActive(true);
}

void VehicleSelection::Back() {
  Loading->SetActive(true);
}

void VehicleSelection::BacKToMainMenu() {
  Loading->SetActive(true);
}

void VehicleSelection::PlayClickSound() {
  ClickSound->Play();
}

void VehicleSelection::CheckSound() {
  MenuMusic->mute = IsOn(store(), keys::MenuSound);
  ClickSound->mute = IsOn(store(), keys::GameSound);
}

bool VehicleSelection::Owned() const {
  return IsOn(store(), keys::Car(carindex));
}

// A model is bought once, for its price: a model already owned costs nothing
// more, and a balance below the price shows the warning and changes nothing.
bool VehicleSelection::Pay() {
  if (Owned()) return true;
  const int price = Price[carindex];
  const int balance = Get(store(), keys::Earning);
  if (balance < price) {
    Panel->SetActive(false);
    WarningPanel->SetActive(true);
    return false;
  }
  Set(store(), keys::Earning, Subtract(balance, price));
  Set(store(), keys::Car(carindex), 1);
  return true;
}

void VehicleSelection::ShowBalance() {
  EarningText->text = std::to_string(Get(store(), keys::Earning)) + std::string(kBalanceSuffix);
}

}  // namespace ds
