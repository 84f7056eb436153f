#include "combat/pick_up_gun.h"

#include "platform/engine/debug_log.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/collider.h"

namespace ds {

void PickUpGun::Describe(TypeBuilder<PickUpGun>& t) {
  t.Field("gunPickup", &PickUpGun::gunPickup)
      .Field("PlayerComponent", &PickUpGun::PlayerComponent)
      .Field("WeaponSetComp", &PickUpGun::WeaponSetComp);
}

void PickUpGun::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  WeaponPickup& pickup = *gunPickup;
  pickup.PickUpItem();
  // A gun that could not be taken (the pickup has said why) stays where it is.
  if (!pickup.taken) return;
  RemoveCollectable();
  PlayerComponent = other.gameObject().GetComponent<FPSPlayer>();
  if (!PlayerComponent) ThrowMissing("'" + other.gameObject().Path() + "' has no FPSPlayer");
  WeaponSetComp = PlayerComponent->gameObject().GetComponentInChildren<WeaponSet>(true);
  if (!WeaponSetComp) ThrowMissing("the player has no WeaponSet");
  // The weapon set runs the selection itself: this volume goes with the gun.
  WeaponSetComp->StartSequence(WeaponSetComp->SelectWeapon(pickup.weaponNumber, false, false),
                               "SelectWeapon");
}

// The collectable is the pickup's parent; a pickup at the scene root is the
// whole collectable itself.
void PickUpGun::RemoveCollectable() {
  GameObject& pickup = gunPickup->gameObject();
  GameObject* collectable = pickup.parent() ? pickup.parent() : &pickup;
  gameObject().world().Destroy(*collectable);
}

}  // namespace ds
