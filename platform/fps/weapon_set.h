#pragma once

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/weapon_behaviour.h"

namespace ds {

// The player's weapons in slot order (slot 10 the grenade). Only the current
// weapon's object is shown; a selection puts the old weapon away, waits
// `switchTime` and brings out the new one.
class WeaponSet : public Component {
 public:
  static constexpr std::string_view kTypeName = "WeaponSet";
  static void Describe(TypeBuilder<WeaponSet>& t);
  static constexpr int kGrenadeSlot = 10;

  Array<Ref<WeaponBehaviour>> weaponOrder;
  int firstWeapon = 0;
  int currentWeapon = -1;  // none until the first frame
  float switchTime = 0.3f;
  bool switching = false;

  WeaponBehaviour* CurrentWeapon() const;
  WeaponBehaviour* Weapon(int slot) const;
  // `offHandThrow`/`offHandMelee` use the grenade or a melee strike without
  // putting the current weapon away; a pickup selects with both false.
  Sequence SelectWeapon(int index, bool offHandThrow, bool offHandMelee);
  Sequence SelectWeaponOp(int index) { return SelectWeapon(index, false, false); }
  // Shows `index` at once, with no switching time (mission start).
  void ShowOnly(int index);
  void GiveAllWeapons();
  // The owned weapon after (+1) or before (-1) the current one, the grenade excluded.
  int NextOwned(int step) const;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  bool grenadeHeld_ = false;
};

}  // namespace ds
