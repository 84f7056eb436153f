/*
 * Checks that walking into a PickUpGun volume hands its WeaponPickup's gun to the player. The
 * volume is entered by calling OnTriggerEnter directly; a successful pickup marks the weapon as
 * owned, removes the collectable and switches the weapon set to the slot. Otherwise the
 * collectable stays and slot 0 remains current.
 */
#include <gtest/gtest.h>

#include "combat/pick_up_gun.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/physics/collider.h"
#include "tests/combat/combat_rig.h"

namespace ds::testing {
namespace {

TEST(GunPickup, OnlyThePlayerTakesTheGunRemovesTheCollectableAndBringsItOut) {
  struct Case {
    const char* what;
    bool player;
    int slot;
    bool taken;
  } cases[] = {
      {"the player walks in", true, 2, true},
      {"an enemy walks in", false, 2, false},
      {"the player, but the gun names an empty slot", true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatRig rig;
    World& world = rig.host.world();
    auto& rifle =
        world.CreateObject("Rifle", &rig.weapons.gameObject()).AddComponent<WeaponBehaviour>();
    // Slot 2 holds the rifle and slot 1 is left empty for the last row.
    rig.weapons.weaponOrder[2] = &rifle;
    GameObject& collectable = world.CreateObject("Collectable");
    auto& pickup = world.CreateObject("Pickup", &collectable).AddComponent<WeaponPickup>();
    pickup.weaponNumber = c.slot;
    auto& volume = world.CreateObject("Volume", &collectable).AddComponent<PickUpGun>();
    volume.gunPickup = &pickup;
    GameObject& enemy = world.CreateObject("Enemy");
    // The cast gives both branches the common type Collider, which the conditional needs.
    Collider& entering = c.player
                             ? static_cast<Collider&>(*rig.player.GetComponent<CapsuleCollider>())
                             : enemy.AddComponent<BoxCollider>();

    volume.OnTriggerEnter(entering);
    rig.RunSeconds(0.5);  // past the weapon set's switch time
    EXPECT_EQ(rifle.haveWeapon, c.taken);
    EXPECT_EQ(world.FindByPath("Collectable") == nullptr, c.taken);
    EXPECT_EQ(rig.weapons.currentWeapon, c.taken ? 2 : 0);
  }
}

}  // namespace
}  // namespace ds::testing
