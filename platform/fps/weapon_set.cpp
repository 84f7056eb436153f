/*
 * Keeps one weapon of the set active and turns each frame's input into throws, drops and
 * selections. OnFrame settles on a wanted slot and starts SelectWeapon, which hides the old
 * weapon, waits and lets ShowOnly bring out the new one. While `switching` is set, further
 * selections and drops are refused, but off-hand throws still go through. Dropping moves a gun's
 * rounds into a pickup before selecting the next gun. The third-person view hides just the held
 * weapon's model, not the weapon object itself.
 */
#include "platform/fps/weapon_set.h"

#include <cmath>

#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/fps/input_state.h"
#include "platform/fps/weapon_pickup.h"

namespace ds {

void WeaponSet::Describe(TypeBuilder<WeaponSet>& t) {
  t.Field("weaponOrder", &WeaponSet::weaponOrder)
      .Field("firstWeapon", &WeaponSet::firstWeapon)
      .Field("currentWeapon", &WeaponSet::currentWeapon)
      .Field("switchTime", &WeaponSet::switchTime)
      .Field("pickupTemplate", &WeaponSet::pickupTemplate)
      .Field("dropDistance", &WeaponSet::dropDistance)
      .Op("SelectWeapon", &WeaponSet::SelectWeaponOp)
      .Op("DropWeapon", &WeaponSet::DropWeaponOp)
      .Op("GiveAllWeapons", &WeaponSet::GiveAllWeapons);
}

// Null stands for both a slot out of range and an empty one, so callers may pass -1 and need a
// single check.
WeaponBehaviour* WeaponSet::Weapon(int slot) const {
  if (slot < 0 || slot >= weaponOrder.Length()) return nullptr;
  return weaponOrder[slot].Get();
}

WeaponBehaviour* WeaponSet::CurrentWeapon() const {
  return Weapon(currentWeapon);
}

void WeaponSet::OnFirstFrame() {
  WeaponBehaviour* first = Weapon(firstWeapon);
  // With no gun owned, NextOwned returns the initial -1, and ShowOnly then hides every weapon.
  ShowOnly(first && first->Owned() ? firstWeapon : NextOwned(1));
}

void WeaponSet::ShowOnly(int index) {
  for (int slot = 0; slot < weaponOrder.Length(); ++slot) {
    if (WeaponBehaviour* w = Weapon(slot)) w->gameObject().SetActive(slot == index);
  }
  // An index without a weapon is stored as -1, so currentWeapon never names an empty slot here.
  currentWeapon = Weapon(index) ? index : -1;
  // Done at once, so a weapon brought out while the view is outside doesn't wait for the next
  // frame to have its model hidden.
  HideModelInThirdPerson();
}

Sequence WeaponSet::SelectWeapon(int index, bool offHandThrow, bool offHandMelee) {
  WeaponBehaviour* next = Weapon(index);
  if (offHandThrow) {
    if (WeaponBehaviour* grenade = Weapon(kGrenadeSlot)) grenade->ThrowGrenade();
    co_return;
  }
  if (offHandMelee) {
    if (WeaponBehaviour* current = CurrentWeapon()) current->Melee();
    co_return;
  }
  // Selecting an unowned weapon, or the one already in hand, does nothing. A selection made during
  // a switch is dropped, not queued.
  if (!next || !next->Owned() || index == currentWeapon || switching) co_return;
  switching = true;
  if (WeaponBehaviour* old = CurrentWeapon()) old->gameObject().SetActive(false);
  // currentWeapon keeps the old index through this wait; ShowOnly changes it afterwards.
  co_await WaitSeconds(switchTime);
  switching = false;
  ShowOnly(index);
}

void WeaponSet::GiveAllWeapons() {
  for (int slot = 0; slot < weaponOrder.Length(); ++slot) {
    WeaponBehaviour* w = Weapon(slot);
    if (!w) continue;
    w->haveWeapon = true;
    w->ammo = w->maxAmmo;
    // The grenade has no magazine to fill: its `ammo` is the whole count.
    if (!w->isGrenade) w->bulletsLeft = w->bulletsPerClip;
  }
}

bool WeaponSet::DropWeapon() {
  WeaponBehaviour* held = CurrentWeapon();
  if (!held || held->isGrenade || switching) return false;
  const int next = NextOwned(1);
  // NextOwned comes back to the current slot when no other gun is owned, which is how the last gun
  // is kept.
  if (next == currentWeapon) return false;
  // The ammunition leaves with the gun, so taking it back gives no more than was dropped.
  const int rounds = held->ammo + held->bulletsLeft;
  held->haveWeapon = false;
  held->ammo = 0;
  held->bulletsLeft = 0;
  // currentWeapon still names the dropped gun here, so the pickup must be made before the
  // selection changes it.
  LeavePickup(currentWeapon, rounds);
  StartSequence(SelectWeapon(next, false, false));
  return true;
}

void WeaponSet::LeavePickup(int slot, int rounds) {
  if (pickupTemplate.name.empty()) return;
  GameObject& player = *gameObject().Root();
  // Level along the view, so a gun dropped while looking down lands ahead, not underfoot.
  glm::vec3 ahead = transform().forward();
  ahead.y = 0.0f;
  const float length = std::hypot(ahead.x, ahead.z);
  // Looking straight up or down leaves almost no level direction to normalise, so the player's own
  // facing is used instead.
  ahead = length > 1e-4f ? ahead / length : player.transform().forward();
  const glm::vec3 at = player.transform().position() + ahead * dropDistance;
  TemplateLibrary& templates = host().scenes().templates();
  GameObject* made =
      pickupTemplate
          ? templates.Instantiate(pickupTemplate, at, player.transform().rotation())
          : templates.Instantiate(pickupTemplate.name, at, player.transform().rotation());
  if (!made) return;
  WeaponPickup* pickup = made->GetComponentInChildren<WeaponPickup>(true);
  if (!pickup) {
    log().Write("Template '" + pickupTemplate.name + "' has no WeaponPickup");
    return;
  }
  pickup->weaponNumber = slot;
  pickup->ammo = rounds;
  // Ties the pickup to this set, so taking it needs no search of the world.
  pickup->weaponSet = this;
}

void WeaponSet::HideModelInThirdPerson() {
  WeaponBehaviour* held = CurrentWeapon();
  GameObject* model = thirdPerson_ && held ? held->weaponObj.Get() : nullptr;
  // Nothing to do while the same model stays hidden, or while none is; this runs every frame.
  if (model == hiddenModel_.Get()) return;
  // A weapon put away while the view was outside gets its model back for next time.
  if (GameObject* shown = hiddenModel_.Get()) shown->SetActive(true);
  if (model) model->SetActive(false);
  hiddenModel_ = model;
}

int WeaponSet::NextOwned(int step) const {
  const int count = weaponOrder.Length();
  for (int i = 1; i <= count; ++i) {
    // The second modulo keeps the slot from going negative: with 11 slots, stepping back from 0
    // gives (-1 + 11) % 11 = 10. From -1, a step forward starts at slot 0. An empty set never
    // enters the loop, so there is no division by zero.
    const int slot = ((currentWeapon + step * i) % count + count) % count;
    WeaponBehaviour* w = Weapon(slot);
    if (w && w->haveWeapon && !w->isGrenade) return slot;
  }
  return currentWeapon;
}

void WeaponSet::OnFrame() {
  const InputRecord& input = host().Service<InputState>().record;
  // Holding the grenade control throws once per press, whatever is in hand.
  if (input.grenadeHold && !grenadeHeld_) StartSequence(SelectWeapon(kGrenadeSlot, true, false));
  // Recorded before the early returns below, so a press held through a switch isn't taken for a
  // new one when the switch ends.
  grenadeHeld_ = input.grenadeHold;
  thirdPerson_ = input.toggleCameraHold;
  HideModelInThirdPerson();
  if (switching) return;
  // A drop has already started its own selection, so the remaining controls are skipped this
  // frame.
  if (input.dropPress && DropWeapon()) return;
  int wanted = -1;
  for (int i = 0; i < 10; ++i) {
    // Later choices overwrite earlier ones: the highest slot pressed wins, then grenade, next and
    // previous in turn, and last of all the need to replace a weapon no longer owned.
    if (input.selectWeapPress[i]) wanted = i;
  }
  // The controller's d-pad: left is the previous weapon, down the grenade.
  if (input.selectGrenPress || input.xboxDpadDownPress) wanted = kGrenadeSlot;
  if (input.selectNextPress || input.mouseWheel > 0.0f) wanted = NextOwned(1);
  if (input.selectPrevPress || input.xboxDpadLeftPress || input.mouseWheel < 0.0f) {
    wanted = NextOwned(-1);
  }
  // The last grenade thrown from the hand leaves nothing to hold: back to a gun.
  if (WeaponBehaviour* held = CurrentWeapon(); held && !held->Owned()) wanted = NextOwned(1);
  if (wanted >= 0 && wanted != currentWeapon) StartSequence(SelectWeapon(wanted, false, false));
}

}  // namespace ds
