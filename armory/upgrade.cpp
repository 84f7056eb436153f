/*
 * Runs a screen where one gun at a time is shown, bought, upgraded or picked, with GunIndex naming
 * the gun that every operation acts on. ShowGun changes that index and saves it as the selected
 * gun. BuyGun and UpgrageGun take cash and write ownership, stats and level to the save store.
 * OnFrame reads the store back and sets the bars, controls and level text from it, so the
 * operations need not refresh those themselves. Short coroutines show the result banners.
 */
#include "armory/upgrade.h"

#include <algorithm>

#include "armory/gun_table.h"
#include "core/cash.h"
#include "core/save_keys.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ds {

namespace {

// What a stat bar aims at: the gun's stat key, 0 before the first upgrade.
float StatTarget(const PersistentStore& store, int gun, IntKey GunKeys::*stat) {
  // A number outside the gun table is never used to look up keys; its bar aims at 0.
  if (!IsGunNumber(gun)) return 0.0f;
  return static_cast<float>(Get(store, KeysOfGun(gun).*stat));
}

// Closes a fraction of the remaining gap, so the bar slows as it nears the target: from 0 towards
// 40 with a share of 0.05 it goes to 2, then to 3.9. A share of 1 lands on the target, and a
// larger one would overshoot.
void MoveToward(Slider& bar, float target, float share) {
  bar.SetValue(bar.value + (target - bar.value) * share);
}

// Writes a read-out only when it changes, so an idle screen builds no strings.
void ShowText(Text& text, std::string_view shown) {
  if (text.text != shown) text.text = std::string(shown);
}

}  // namespace

// The quoted names are separate from the C++ identifiers, so renaming a member does not change the
// name it is registered under.
void Upgrade::Describe(TypeBuilder<Upgrade>& t) {
  t.Field("Guns", &Upgrade::Guns)
      .Field("ButtonLock", &Upgrade::ButtonLock)
      .Field("LockImage", &Upgrade::LockImage)
      .Field("Names", &Upgrade::Names)
      .Field("nametxt", &Upgrade::nametxt)
      .Field("Price", &Upgrade::Price)
      .Field("PriceText", &Upgrade::PriceText)
      .Field("PriceParent", &Upgrade::PriceParent)
      .Field("Stability", &Upgrade::Stability)
      .Field("Damage", &Upgrade::Damage)
      .Field("Magazine", &Upgrade::Magazine)
      .Field("Range", &Upgrade::Range)
      .Field("GunLevelText", &Upgrade::GunLevelText)
      .Field("UpgradePriceText", &Upgrade::UpgradePriceText)
      .Field("UpdatePriceParent", &Upgrade::UpdatePriceParent)
      .Field("selectbtn", &Upgrade::selectbtn)
      .Field("buyBtn", &Upgrade::buyBtn)
      .Field("UpgradeBtn", &Upgrade::UpgradeBtn)
      .Field("WarningPanel", &Upgrade::WarningPanel)
      .Field("WeaponUnlocked", &Upgrade::WeaponUnlocked)
      .Field("WeaponUpgraded", &Upgrade::WeaponUpgraded)
      .Field("UpgradeGun", &Upgrade::UpgradeGun)
      .Field("GunIndex", &Upgrade::GunIndex)
      .Field("tempLevel", &Upgrade::tempLevel)
      .Op("ShowGun", &Upgrade::ShowGun)
      .Op("BuyGun", &Upgrade::BuyGun)
      .Op("UpgrageGun", &Upgrade::UpgrageGun)
      .Op("SelectButton", &Upgrade::SelectButton)
      .Op("Continue", &Upgrade::Continue)
      .Op("Show", &Upgrade::Show)
      .Op("ShowUnlocked", &Upgrade::ShowUnlocked)
      .Op("ShowUpgrade", &Upgrade::ShowUpgrade);
}

// Read from the store on each call, so a level just written by UpgrageGun is seen without any
// cached copy to update.
int Upgrade::Level() const {
  if (!IsGunNumber(GunIndex)) return 0;
  return Get(store(), KeysOfGun(GunIndex).level);
}

bool Upgrade::ShownGunOwned() const {
  return IsGunOwned(store(), GunIndex);
}

void Upgrade::HideOwnedLocks(std::string_view operation) {
  for (int gun = 0; gun < ButtonLock.Length(); ++gun) {
    if (IsGunOwned(store(), gun)) Guard(operation, [&] { ButtonLock[gun]->SetActive(false); });
  }
}

// --- Opening and every frame ---------------------------------------------------

void Upgrade::OnCreated() {
  // Opening replaces the saved selection with gun 0. The starting gun is marked owned before the
  // locks are walked, so its own lock is hidden in the same pass.
  GunIndex = 0;
  Set(store(), keys::SelectedGun, 0);
  MarkGunOwned(store(), kStartingGun);
  HideOwnedLocks("OnCreated");
  if (Price.Length() < Guns.Length() || Names.Length() < Guns.Length()) {
    log().Write("'" + gameObject().Path() + "' Upgrade: " + std::to_string(Guns.Length()) +
                " guns but " + std::to_string(Price.Length()) + " prices and " +
                std::to_string(Names.Length()) + " names; the guns past them show neither");
  }
}

void Upgrade::OnFrame() {
  Guard("OnFrame", [&] { ShowPriceAndName(); });
  Guard("OnFrame", [&] { MoveStatBars(); });
  Guard("OnFrame", [&] { ShowControls(); });
  Guard("OnFrame", [&] { ShowLevel(); });
}

// The price and name change only with the gun on screen.
void Upgrade::ShowPriceAndName() {
  // The initial -1 matches no valid gun, so the first frame fills the texts in.
  if (shownIndex_ == GunIndex) return;
  shownIndex_ = GunIndex;
  if (GunIndex >= 0 && GunIndex < Price.Length()) PriceText->text = std::to_string(Price[GunIndex]);
  if (GunIndex >= 0 && GunIndex < Names.Length()) nametxt->text = Names[GunIndex];
}

void Upgrade::MoveStatBars() {
  // At 60 frames a second the share is 3 / 60 = 0.05. A frame longer than a third of a second
  // would give more than 1, and the clamp keeps the bars from passing their targets.
  const float share = std::clamp(time().deltaTime() * kBarSpeed, 0.0f, 1.0f);
  MoveToward(*Stability, StatTarget(store(), GunIndex, &GunKeys::stability), share);
  MoveToward(*Damage, StatTarget(store(), GunIndex, &GunKeys::damage), share);
  MoveToward(*Magazine, StatTarget(store(), GunIndex, &GunKeys::magazine), share);
  MoveToward(*Range, StatTarget(store(), GunIndex, &GunKeys::range), share);
}

void Upgrade::ShowControls() {
  // Buy and select are opposites, while the upgrade control and its price need a gun that is owned
  // and not yet at the top level.
  const bool owned = ShownGunOwned();
  const bool canUpgrade = owned && Level() != kTopLevel;
  LockImage->SetActive(!owned);
  selectbtn->SetActive(owned);
  buyBtn->SetActive(!owned);
  PriceParent->SetActive(!owned);
  UpgradeBtn->SetActive(canUpgrade);
  UpdatePriceParent->SetActive(canUpgrade);
}

void Upgrade::ShowLevel() {
  if (GunIndex < 0 || GunIndex > kLastUpgradableGun) return;
  const int level = Level();
  // The top level is handled first because the two tables below hold entries for levels 0 to 2
  // only. Level 1, for example, shows "1" and the price "600".
  if (level == kTopLevel) return ShowText(*GunLevelText, "3");
  if (level < 0 || level >= kTopLevel) return;
  static constexpr std::array<std::string_view, kTopLevel> kLevelTexts{"0", "1", "2"};
  ShowText(*GunLevelText, kLevelTexts[level]);
  ShowText(*UpgradePriceText, kSteps[level].costText);
}

// --- Operations -----------------------------------------------------------------

void Upgrade::ShowGun(int index) {
  // A button wired to a gun the scene lacks would leave the screen with no
  // gun and no price; it shows nothing instead.
  if (index < 0 || index >= Guns.Length()) {
    log().Write("'" + gameObject().Path() + "' Upgrade: no gun " + std::to_string(index) +
                " to show (Guns holds " + std::to_string(Guns.Length()) + ")");
    return;
  }
  GunIndex = index;
  Set(store(), keys::SelectedGun, index);
  // All models go off before the chosen one goes on; the other order would hide it again.
  for (ObjectRef& model : Guns) Guard("ShowGun", [&] { model->SetActive(false); });
  Guard("ShowGun", [&] { Guns[index]->SetActive(true); });
  // Forgetting the shown gun makes ShowPriceAndName write again even when the same index is shown
  // twice.
  shownIndex_ = -1;
  Guard("ShowGun", [&] { ShowPriceAndName(); });
  // The store on the same screen may have sold a gun since the screen opened.
  HideOwnedLocks("ShowGun");
}

void Upgrade::BuyGun() {
  const int gun = GunIndex;
  if (gun < 1 || gun > kLastBuyableGun) return;
  // A gun the player owns (from either screen) is not sold twice.
  if (IsGunOwned(store(), gun)) return;
  if (!Cash::Spend(store(), Price[gun])) {
    StartSequence(Show(), "Show");
    return;
  }
  MarkGunOwned(store(), gun);
  Guard("BuyGun", [&] { ButtonLock[gun]->SetActive(false); });
  StartSequence(ShowUnlocked(), "ShowUnlocked");
}

void Upgrade::UpgrageGun() {
  const int gun = GunIndex;
  if (gun < 0 || gun > kLastUpgradableGun) return;
  const int level = Level();
  const bool canStep = level >= 0 && level < kTopLevel;
  // The level is tested before the cost is looked up, so kSteps is never indexed outside 0 to 2
  // and no cash is asked for at the top level. Both refusals show the same warning.
  if (!canStep || !Cash::Spend(store(), kSteps[level].cost)) {
    StartSequence(Show(), "Show");
    return;
  }
  const GunKeys& gunKeys = KeysOfGun(gun);
  const int stat = kSteps[level].stat;
  // The four stats share one value, which replaces the old one instead of adding to it: going from
  // level 1 to 2 costs 600 and stores 60 in each.
  for (const IntKey* key :
       {&gunKeys.stability, &gunKeys.damage, &gunKeys.magazine, &gunKeys.range}) {
    Set(store(), *key, stat);
  }
  tempLevel = level;
  StartSequence(ShowUpgrade(), "ShowUpgrade");
  Set(store(), gunKeys.level, level + 1);
}

void Upgrade::SelectButton() {
  // An owned gun with levels left brings up UpgradeGun instead of leaving; Continue is registered
  // as its own operation and loads the scene without this check.
  if (ShownGunOwned() && Level() < kTopLevel) {
    UpgradeGun->SetActive(true);
    return;
  }
  Continue();
}

void Upgrade::Continue() {
  // No gun is passed along, since OnCreated and ShowGun have already saved the selection.
  host().scenes().LoadScene(kContinueScene);
}

// --- Timed banners ----------------------------------------------------------------

Sequence Upgrade::Show() {
  // Serves both BuyGun and UpgrageGun. The wait suspends only this coroutine, so frames keep
  // running while the panel is up.
  WarningPanel->SetActive(true);
  co_await WaitSeconds(kWarningSeconds);
  WarningPanel->SetActive(false);
}

Sequence Upgrade::ShowUnlocked() {
  WeaponUnlocked->SetActive(true);
  co_await WaitSeconds(kUnlockedSeconds);
  WeaponUnlocked->SetActive(false);
}

Sequence Upgrade::ShowUpgrade() {
  // Reads neither the level nor tempLevel, so UpgrageGun can start it before storing the new
  // level.
  WeaponUpgraded->SetActive(true);
  co_await WaitSeconds(kUpgradedSeconds);
  WeaponUpgraded->SetActive(false);
}

}  // namespace ds
