#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

namespace ds {

class Slider;
class Text;

// The upgrade screen: the player pages through the guns by gun number, buys a
// locked gun for cash, raises an owned gun through three upgrade levels, and
// picks the gun for the next mission. Showing a gun makes it "SelectedGun";
// the mission equips it only if the player owns it (armory/gun_table.h).
class Upgrade : public Component {
 public:
  static constexpr std::string_view kTypeName = "Upgrade";
  static void Describe(TypeBuilder<Upgrade>& t);

  // One upgrade level: from `level`, what it costs and the stat value stored.
  struct Step {
    int cost;
    int stat;
    std::string_view costText;  // shown beside the upgrade control at this level
  };
  static constexpr std::array<Step, 3> kSteps{
      {{300, 40, "300"}, {600, 60, "600"}, {1000, 80, "1000"}}};
  static constexpr int kTopLevel = 3;
  static constexpr int kLastBuyableGun = 5;     // guns 1 to 5 are sold here
  static constexpr int kLastUpgradableGun = 6;  // guns 0 to 6 are upgraded here
  static constexpr float kBarSpeed = 3.0f;      // share of the way a stat bar moves a second
  static constexpr double kWarningSeconds = 1.5;
  static constexpr double kUnlockedSeconds = 1.0;
  static constexpr double kUpgradedSeconds = 1.5;
  static constexpr std::string_view kContinueScene = "LevelSelection 1";

  void OnCreated() override;
  void OnFrame() override;

  void ShowGun(int index);
  void BuyGun();
  void UpgrageGun();
  void SelectButton();
  void Continue();
  Sequence Show();
  Sequence ShowUnlocked();
  Sequence ShowUpgrade();

  Array<ObjectRef> Guns;
  Array<ObjectRef> ButtonLock;
  ObjectRef LockImage;
  Array<std::string> Names;
  Ref<Text> nametxt;
  Array<int> Price;
  Ref<Text> PriceText;
  ObjectRef PriceParent;
  Ref<Slider> Stability;
  Ref<Slider> Damage;
  Ref<Slider> Magazine;
  Ref<Slider> Range;
  Ref<Text> GunLevelText;
  Ref<Text> UpgradePriceText;
  ObjectRef UpdatePriceParent;
  ObjectRef selectbtn;
  ObjectRef buyBtn;
  ObjectRef UpgradeBtn;
  ObjectRef WarningPanel;
  ObjectRef WeaponUnlocked;
  ObjectRef WeaponUpgraded;
  ObjectRef UpgradeGun;
  int GunIndex = 0;   // the gun number on screen
  int tempLevel = 0;  // the level reached by the last upgrade, minus one

 private:
  int Level() const;
  bool ShownGunOwned() const;
  void HideOwnedLocks(std::string_view operation);
  void ShowPriceAndName();
  void MoveStatBars();
  void ShowControls();
  void ShowLevel();
  template <class F>
  void Guard(std::string_view operation, F&& step);

  int shownIndex_ = -1;  // the gun whose price and name are on screen
};

template <class F>
void Upgrade::Guard(std::string_view operation, F&& step) {
  gameObject().world().Guarded(*this, operation, std::forward<F>(step));
}

}  // namespace ds
