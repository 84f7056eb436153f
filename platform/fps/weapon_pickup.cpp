/*
 * Gives the player a weapon slot and its ammunition, at most once for each pickup. Taking and
 * removal are separate operations: PickUpItem leaves the object in the scene, and DestroyAfter
 * removes it once its wait is over.
 */
#include "platform/fps/weapon_pickup.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/world.h"
#include "platform/fps/weapon_set.h"

namespace ds {

void WeaponPickup::Describe(TypeBuilder<WeaponPickup>& t) {
  t.Field("weaponNumber", &WeaponPickup::weaponNumber)
      .Field("ammo", &WeaponPickup::ammo)
      .Field("pickupSound", &WeaponPickup::pickupSound)
      .Field("weaponSet", &WeaponPickup::weaponSet)
      .Op("PickUpItem", &WeaponPickup::PickUpItem)
      .Op("DestroyAfter", &WeaponPickup::DestroyAfter);
}

void WeaponPickup::PickUpItem() {
  // A repeated call before the object is gone must not add the ammunition twice. The flag is set
  // only after both lookups succeed, so a failed attempt can be repeated.
  if (taken) return;
  WeaponSet* set = weaponSet.Get() ? weaponSet.Get() : host().world().FindObjectOfType<WeaponSet>();
  if (!set) {
    log().Write("No weapon set to take '" + gameObject().Path() + "'");
    return;
  }
  WeaponBehaviour* weapon = set->Weapon(weaponNumber);
  if (!weapon) {
    log().Write("Weapon pickup '" + gameObject().Path() + "' names empty slot " +
                std::to_string(weaponNumber));
    return;
  }
  taken = true;
  weapon->haveWeapon = true;
  // Rounds above the limit are lost: 990 carried plus 30 with a limit of 999 gives 999.
  weapon->ammo = std::min(weapon->ammo + ammo, weapon->maxAmmo);
  if (!pickupSound.empty()) {
    host().Service<AudioSystem>().PlayClipAtPoint(pickupSound, transform().position());
  }
}

Sequence WeaponPickup::DestroyAfter(float seconds) {
  co_await WaitSeconds(seconds);
  host().world().Destroy(gameObject());
}

}  // namespace ds
