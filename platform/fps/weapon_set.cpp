#include "platform/fps/weapon_set.h"

#include "platform/fps/input_state.h"

namespace ds {

void WeaponSet::Describe(TypeBuilder<WeaponSet>& t) {
  t.Field("weaponOrder", &WeaponSet::weaponOrder)
      .Field("firstWeapon", &WeaponSet::firstWeapon)
      .Field("switchTime", &WeaponSet::switchTime)
      .Op("SelectWeapon", &WeaponSet::SelectWeaponOp)
      .Op("GiveAllWeapons", &WeaponSet::GiveAllWeapons);
}

WeaponBehaviour* WeaponSet::Weapon(int slot) const {
  if (slot < 0 || slot >= weaponOrder.Length()) return nullptr;
  return weaponOrder[slot].Get();
}

WeaponBehaviour* WeaponSet::CurrentWeapon() const {
  return Weapon(currentWeapon);
}

void WeaponSet::OnFirstFrame() {
  WeaponBehaviour* first = Weapon(firstWeapon);
  ShowOnly(first && first->Owned() ? firstWeapon : NextOwned(1));
}

void WeaponSet::ShowOnly(int index) {
  for (int slot = 0; slot < weaponOrder.Length(); ++slot) {
    if (WeaponBehaviour* w = Weapon(slot)) w->gameObject().SetActive(slot == index);
  }
  currentWeapon = Weapon(index) ? index : -1;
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
  if (!next || !next->Owned() || index == currentWeapon || switching) co_return;
  switching = true;
  if (WeaponBehaviour* old = CurrentWeapon()) old->gameObject().SetActive(false);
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
    if (!w->isGrenade) w->bulletsLeft = w->bulletsPerClip;
  }
}

int WeaponSet::NextOwned(int step) const {
  const int count = weaponOrder.Length();
  for (int i = 1; i <= count; ++i) {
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
  grenadeHeld_ = input.grenadeHold;
  if (switching) return;
  int wanted = -1;
  for (int i = 0; i < 10; ++i) {
    if (input.selectWeapPress[i]) wanted = i;
  }
  if (input.selectGrenPress) wanted = kGrenadeSlot;
  if (input.selectNextPress || input.mouseWheel > 0.0f) wanted = NextOwned(1);
  if (input.selectPrevPress || input.mouseWheel < 0.0f) wanted = NextOwned(-1);
  // The last grenade thrown from the hand leaves nothing to hold: back to a gun.
  if (WeaponBehaviour* held = CurrentWeapon(); held && !held->Owned()) wanted = NextOwned(1);
  if (wanted >= 0 && wanted != currentWeapon) StartSequence(SelectWeapon(wanted, false, false));
}

}  // namespace ds
