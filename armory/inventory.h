#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/host.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class Slider;
class Text;

// The store's item number outlives the screen for the whole run: reopening
// the store comes back to the item last paged to.
struct InventoryStatics : HostService {
  explicit InventoryStatics(Host& /*host*/) {}
  int gunno = 0;
};

// The armory store: the player pages through the nine items of the gun table
// (the starting gun, seven guns for sale, the grenade), buys one for cash,
// marks a bought gun current, and buys extra health. A gun bought here is
// owned in missions too (armory/gun_table.h). The screen's lasting state is
// in the save store; Set and Clear, which rewrite or erase the save, work in
// developer mode only.
class Inventory : public Component {
 public:
  static constexpr std::string_view kTypeName = "Inventory";
  static void Describe(TypeBuilder<Inventory>& t);

  static constexpr int kHealthPrice = 5000;
  static constexpr int kHealthStep = 20;
  static constexpr int kStartingHealth = 40;
  static constexpr int kFullHealth = 100;
  static constexpr int kDeveloperCash = 100000;
  static constexpr double kBannerSeconds = 1.5;  // the "equipped" banner
  static constexpr double kPopupSeconds = 2.0;   // the message box
  static constexpr std::string_view kNotEnoughCash = "Not Enough Cash";
  static constexpr std::string_view kPlayScene = "LevelSelection 1";
  static constexpr std::string_view kBackScene = "MainMenu";

  void OnCreated() override;
  void OnFrame() override;

  void NextGunSelection();
  void PreGunSelection();
  void Buy();
  void SelectGunFun();
  void HealthAdd();
  void IncreaseHealth();
  void NoHealth();
  void ShowInVentory();
  void ShowEquiped();
  void Play();
  void Back();
  void RewardVideo();
  void Brimvale2();
  void Set();
  void Clear();
  Sequence Wait(float ignored);
  Sequence Deactive();

  // The item on screen, 0 to 8 (the gun number); kept across visits.
  int gunno() const;
  // The scene's price of an item; 0 for the starting gun and numbers outside 1 to 8.
  int PriceOf(int item) const;

  Array<ObjectRef> Weapons;
  Array<ObjectRef> Lock;
  ObjectRef AllGuns;
  ObjectRef Loading;
  ObjectRef BuyBtn;
  ObjectRef SelectBtn;
  ObjectRef PriceObj;
  Ref<Text> PriceTxt;
  ObjectRef PopupObj;
  Ref<Text> Popup;
  ObjectRef NoCoins;
  ObjectRef GunEquiped;
  ObjectRef InventoryWeapons;
  ObjectRef EquippedWeapons;
  ObjectRef HealthDialogue;
  Ref<Text> HealthTxt;
  Ref<Slider> HealthBar;
  Ref<Text> Cash;
  ObjectRef RewardVideoBtn;
  int QK_Price = 0;
  int DoubleGun_Price = 0;
  int Shotgun_Price = 0;
  int Scar_price = 0;
  int SMG3_price = 0;
  int Carbine_price = 0;
  int HMG64_price = 0;
  int Grenade_Price = 0;
  int Price = 0;  // the price of the item last shown with a buy control
  // The companion game's store listing, opened by Brimvale2.
  std::string Brimvale2Link = "market://details?id=com.duststrike.brimvale2";

 private:
  int& item();
  void ShowOnly(int item);
  // The buy or select control and the price of an item for sale (1 to 8);
  // other numbers leave the controls as they are.
  void ShowControlsFor(int item);
  void ShowPopup(std::string_view message);
  void ShowHealth(int health);
  // Set and Clear rewrite or erase the player's save: developers only.
  bool DeveloperControl(std::string_view name);
  template <class F>
  void Step(std::string_view operation, F&& step);

  std::optional<int> shownCash_;
};

template <class F>
void Inventory::Step(std::string_view operation, F&& step) {
  gameObject().world().Guarded(*this, operation, std::forward<F>(step));
}

}  // namespace ds
