/*
 * Takes a rifle pickup by direct call and checks what reaches the weapon, the log and the sound
 * system. The fixture starts the unowned rifle at 10 of 50 rounds and the pickup holds 30, so one
 * full take gives 40.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/fps/weapon_pickup.h"
#include "tests/fps_combat/arena.h"

namespace ds::testing {
namespace {

class Pickups : public ::testing::Test {
 protected:
  Pickups() {
    rifle.haveWeapon = false;
    rifle.ammo = 10;
    rifle.maxAmmo = 50;
    pickup.weaponNumber = 3;
    pickup.ammo = 30;
    pickup.pickupSound = "gun_pickup";
  }

  Arena arena;
  WeaponBehaviour& rifle = arena.AddWeapon(3, "Rifle");
  WeaponPickup& pickup =
      arena.host.world().CreateObject("RiflePickup").AddComponent<WeaponPickup>();
};

TEST_F(Pickups, TakingGivesTheWeaponItsAmmunitionAndTheSoundOnce) {
  pickup.PickUpItem();
  EXPECT_TRUE(rifle.haveWeapon);
  EXPECT_EQ(rifle.ammo, 40);
  EXPECT_TRUE(arena.host.Service<AudioSystem>().WasPlayed("gun_pickup"));

  pickup.PickUpItem();
  EXPECT_EQ(rifle.ammo, 40) << "a pickup is taken once";
  EXPECT_EQ(arena.host.Service<AudioSystem>().plays().size(), 1u);
}

TEST_F(Pickups, AmmunitionStopsAtTheWeaponsMaximum) {
  // 45 + 30 would be 75; the take stops at 50.
  rifle.ammo = 45;
  pickup.PickUpItem();
  EXPECT_EQ(rifle.ammo, 50);
}

TEST_F(Pickups, AnEmptySlotGivesNothing) {
  // No weapon is in slot 7, so the pickup must stay untaken and silent, leaving just a log line.
  pickup.weaponNumber = 7;
  pickup.PickUpItem();
  EXPECT_FALSE(pickup.taken);
  EXPECT_TRUE(arena.host.Service<AudioSystem>().plays().empty());
  EXPECT_TRUE(arena.host.log().Contains("slot 7"));
}

TEST_F(Pickups, TimedSelfDestructionWaitsInGameTime) {
  pickup.StartSequence(pickup.DestroyAfter(2.0f));
  // Brackets the 2 s: still there at 1.9, gone by 2.1.
  arena.host.RunSeconds(1.9);
  EXPECT_NE(arena.host.world().FindByPath("RiflePickup"), nullptr);
  arena.host.RunSeconds(0.2);
  EXPECT_EQ(arena.host.world().FindByPath("RiflePickup"), nullptr);
}

}  // namespace
}  // namespace ds::testing
