#pragma once

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/template_library.h"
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
  TemplateRef pickupTemplate;  // a WeaponPickup copy left by a dropped weapon; unset: none
  float dropDistance = 1.5f;   // how far in front of the player it lands

  WeaponBehaviour* CurrentWeapon() const;
  WeaponBehaviour* Weapon(int slot) const;
  // `offHandThrow`/`offHandMelee` use the grenade or a melee strike without
  // putting the current weapon away; a pickup selects with both false.
  Sequence SelectWeapon(int index, bool offHandThrow, bool offHandMelee);
  Sequence SelectWeaponOp(int index) { return SelectWeapon(index, false, false); }
  // Shows `index` at once, with no switching time (mission start).
  void ShowOnly(int index);
  void GiveAllWeapons();
  // Lets go of the weapon in hand for the next owned one; the grenade and the
  // last gun stay. True if it went.
  bool DropWeapon();
  void DropWeaponOp() { DropWeapon(); }
  // The owned weapon after (+1) or before (-1) the current one, the grenade excluded.
  int NextOwned(int step) const;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void LeavePickup(int slot, int rounds);
  void HideModelInThirdPerson();

  bool grenadeHeld_ = false;
  bool thirdPerson_ = false;  // the camera control is held: the view is outside the player
  ObjectRef hiddenModel_;     // the first-person model put out of sight by the third-person view
};

}  // namespace ds
