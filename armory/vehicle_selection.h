#pragma once

#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class AudioSource;
class Slider;
class Text;

// The showroom: the player pages through models (the gun numbers of the
// store), compares four stat bars, buys a model with the showroom's own
// balance ("Earning") and picks one. The shown model is the gun the next
// mission starts with, owned in the showroom or not. The price and the buy
// and select controls follow the model on screen.
class VehicleSelection : public Component {
 public:
  static constexpr std::string_view kTypeName = "VehicleSelection";
  static void Describe(TypeBuilder<VehicleSelection>& t);

  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // The controls.
  void ShowGun(int index);
  void SelectBtn();
  void BuyBtn();
  void UnlockYes();
  void InfoPanelOkButton();
  void InsufficeintCashOkButton();
  void Back();
  void BacKToMainMenu();
  void PlayClickSound();
  void CheckSound();

  Array<ObjectRef> Cars;
  Array<int> Price;  // in "Earning"
  Ref<Slider> Speed;
  Ref<Slider> Acceleration;
  Ref<Slider> Handle;
  Ref<Slider> Grip;
  Array<float> SpeedValue;
  Array<float> AccelerationValue;
  Array<float> HandleValue;
  Array<float> GripValue;
  Ref<Text> PriceText;
  Ref<Text> EarningText;
  ObjectRef buyBtn;
  ObjectRef selectbtn;
  ObjectRef Panel;
  ObjectRef VehicleInfoPanel;
  ObjectRef WarningPanel;
  ObjectRef UnlockDialoge;
  ObjectRef Loading;
  Ref<AudioSource> MenuMusic;
  Ref<AudioSource> ClickSound;

  int carindex = 0;  // the model on screen

  // The bars close this share of the gap to their target per second.
  static constexpr float kStatBarRate = 3.0f;

 private:
  bool Owned() const;
  // The price, or "OWNED", and the buy or the select control.
  void ShowOwnership();
  bool Pay();
  void ShowBalance();
};

}  // namespace ds
