/*
 * Exercises the weapon set itself: which slot comes out on the first frame, how a switch runs over
 * time, and what is refused. Tests on the fixture typically choose firstWeapon before the first
 * frame, start a selection through input or by running the SelectWeapon sequence, and wait past
 * the switch time before they read the slot. Ownership decides which guns can come out, while the
 * grenade goes by its count. The last test loads a scene instead and checks that its weapons land
 * in their slots.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_manager.h"
#include "platform/fps/combat_types.h"
#include "tests/fps_combat/arena.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Weapons : public ::testing::Test {
 protected:
  Weapons() {
    pistol.haveWeapon = true;
    rifle.haveWeapon = false;
    smg.haveWeapon = true;
    // The waits of 0.35 s below are just long enough for one switch of this length.
    arena.weapons.switchTime = 0.3f;
  }
  bool Shown(const WeaponBehaviour& w) const { return w.gameObject().activeSelf(); }

  Arena arena;
  WeaponBehaviour& pistol = arena.AddWeapon(2, "Pistol");
  WeaponBehaviour& rifle = arena.AddWeapon(3, "Rifle");
  WeaponBehaviour& smg = arena.AddWeapon(5, "Smg");
};

TEST_F(Weapons, StartWithTheFirstWeaponOrTheFirstOwnedOneWhenItIsNotOwned) {
  arena.weapons.firstWeapon = 5;
  arena.host.Frame(kFrame);
  EXPECT_EQ(arena.weapons.currentWeapon, 5);
  EXPECT_EQ(arena.weapons.CurrentWeapon(), &smg);
  EXPECT_TRUE(Shown(smg));
  EXPECT_FALSE(Shown(pistol));
  EXPECT_FALSE(Shown(rifle));

  // Needs a second arena, as the set picks its starting weapon on the first frame and the one
  // above has already run. Slot 3 is asked for but not owned, so slot 2 comes out.
  Arena other;
  other.AddWeapon(2, "Pistol");
  other.AddWeapon(3, "Rifle").haveWeapon = false;
  other.weapons.firstWeapon = 3;
  other.host.Frame(kFrame);
  EXPECT_EQ(other.weapons.currentWeapon, 2);
}

TEST_F(Weapons, SelectingPutsTheOldWeaponAwayAndBringsTheNewOneAfterTheSwitchTime) {
  arena.weapons.firstWeapon = 2;
  arena.host.Frame(kFrame);
  arena.input().selectWeapPress[5] = true;
  arena.host.Frame(kFrame);
  arena.input() = InputRecord{};
  // Midway through the switch neither gun is out: the pistol goes at once, the smg comes only
  // after the wait.
  EXPECT_TRUE(arena.weapons.switching);
  EXPECT_FALSE(Shown(pistol));
  EXPECT_FALSE(Shown(smg));
  arena.host.RunSeconds(0.35);
  EXPECT_FALSE(arena.weapons.switching);
  EXPECT_EQ(arena.weapons.currentWeapon, 5);
  EXPECT_TRUE(Shown(smg));
}

TEST_F(Weapons, RefuseUnownedEmptyAndOutOfRangeSlots) {
  arena.weapons.firstWeapon = 2;
  arena.host.Frame(kFrame);
  // 3 is not owned, 4 holds no weapon, and 40 and -1 lie outside the slots. All four are refused
  // without a log line.
  for (int slot : {3, 4, 40, -1}) {
    SCOPED_TRACE(slot);
    arena.weapons.StartSequence(arena.weapons.SelectWeapon(slot, false, false));
    arena.host.RunSeconds(0.5);
    EXPECT_EQ(arena.weapons.currentWeapon, 2);
    EXPECT_TRUE(Shown(pistol));
    EXPECT_TRUE(arena.host.log().Lines().empty()) << arena.host.log().Lines().front();
  }
}

TEST_F(Weapons, TheGrenadeComesToHandWhileAnyAreCarried) {
  WeaponBehaviour& grenades = arena.AddWeapon(WeaponSet::kGrenadeSlot, "Grenades");
  grenades.isGrenade = true;
  grenades.haveWeapon = false;
  grenades.ammo = 0;
  arena.weapons.firstWeapon = 2;
  arena.host.Frame(kFrame);
  auto selectGrenade = [](InputRecord& in) { in.selectGrenPress = true; };
  arena.Press(selectGrenade);
  arena.host.RunSeconds(0.5);
  EXPECT_EQ(arena.weapons.currentWeapon, 2) << "none carried";

  // One is enough to select the slot even though haveWeapon is still false.
  grenades.ammo = 1;
  arena.Press(selectGrenade);
  arena.host.RunSeconds(0.5);
  ASSERT_EQ(arena.weapons.currentWeapon, WeaponSet::kGrenadeSlot);
  arena.Press([](InputRecord& in) { in.firePress = true; });
  EXPECT_EQ(grenades.ammo, 0) << "the fire control throws it";
  arena.host.RunSeconds(0.5);
  EXPECT_EQ(arena.weapons.currentWeapon, 2) << "an empty hand goes back to a gun";
}

TEST_F(Weapons, NextAndPreviousCycleThroughOwnedWeapons) {
  arena.weapons.firstWeapon = 2;
  arena.host.Frame(kFrame);
  arena.input().selectPrevPress = true;
  arena.host.Frame(kFrame);
  arena.input() = InputRecord{};
  arena.host.RunSeconds(0.35);
  EXPECT_EQ(arena.weapons.currentWeapon, 5) << "wraps past the first slot, skipping unowned 3";
  // A step forward from 5, the highest owned slot, wraps to 2 in the same way.
  arena.input().selectNextPress = true;
  arena.host.Frame(kFrame);
  arena.input() = InputRecord{};
  arena.host.RunSeconds(0.35);
  EXPECT_EQ(arena.weapons.currentWeapon, 2);
}

TEST_F(Weapons, PuttingAWeaponAwayCutsItsReloadShort) {
  arena.weapons.firstWeapon = 2;
  pistol.bulletsLeft = 0;
  pistol.reloadTime = 1.0f;
  arena.host.Frame(kFrame);
  pistol.StartSequence(pistol.Reload());
  // StartSequence runs the sequence up to its first wait at once, so the flag is set without a
  // frame in between.
  EXPECT_TRUE(pistol.reloading);
  arena.weapons.StartSequence(arena.weapons.SelectWeapon(5, false, false));
  // Twice the reload time, so a reload that was still running would have ended by now.
  arena.host.RunSeconds(2.0);
  EXPECT_FALSE(pistol.reloading);
  EXPECT_EQ(pistol.bulletsLeft, 0) << "the interrupted reload loaded nothing";
}

TEST_F(Weapons, ZoomNarrowsTheViewUntilPressedAgainOrPutAway) {
  arena.weapons.firstWeapon = 2;
  pistol.zoomFov = 20.0f;
  Camera& camera = *arena.eye.GetComponent<Camera>();
  camera.fieldOfView = 60.0f;
  arena.host.Frame(kFrame);
  arena.Press([](InputRecord& in) { in.zoomPress = true; });
  EXPECT_TRUE(pistol.zoomed);
  EXPECT_EQ(camera.fieldOfView, 20.0f);
  arena.Press([](InputRecord& in) { in.zoomPress = true; });
  EXPECT_EQ(camera.fieldOfView, 60.0f);

  arena.Press([](InputRecord& in) { in.zoomPress = true; });
  arena.weapons.StartSequence(arena.weapons.SelectWeapon(5, false, false));
  // Checked with no frame in between: the zoom has to end as the pistol is put away, not when the
  // smg arrives.
  EXPECT_FALSE(pistol.zoomed);
  EXPECT_EQ(camera.fieldOfView, 60.0f) << "a weapon put away gives the view back";
  arena.host.RunSeconds(0.5);
  arena.Press([](InputRecord& in) { in.zoomPress = true; });
  EXPECT_EQ(camera.fieldOfView, 60.0f) << "a weapon without zoom leaves the view alone";
}

TEST_F(Weapons, GiveAllOwnsEveryWeaponAndFillsItsAmmunition) {
  rifle.maxAmmo = 120;
  rifle.ammo = 0;
  // A partly used magazine, to show that the magazine is filled as well as the reserve.
  rifle.bulletsLeft = 1;
  WeaponBehaviour& grenades = arena.AddWeapon(WeaponSet::kGrenadeSlot, "Grenades");
  grenades.isGrenade = true;
  grenades.haveWeapon = false;
  grenades.maxAmmo = 5;
  grenades.ammo = 0;
  arena.host.Frame(kFrame);
  arena.weapons.GiveAllWeapons();
  for (const WeaponBehaviour* w : {&pistol, &rifle, &smg, &grenades}) {
    SCOPED_TRACE(w->gameObject().name());
    EXPECT_TRUE(w->haveWeapon);
    EXPECT_EQ(w->ammo, w->maxAmmo);
  }
  EXPECT_EQ(rifle.bulletsLeft, rifle.bulletsPerClip);
}

}  // namespace
}  // namespace ds::testing

namespace ds::testing {
namespace {

TEST(WeaponScenes, ASceneWiresTheWeaponSetBySlot) {
  RegisterFrameworkCombatTypes();
  Host host(QuietOptions(DS_TEST_DATA_DIR));
  std::vector<LoadError> errors;
  ASSERT_TRUE(host.scenes().LoadSceneNow("Armory", &errors))
      << (errors.empty() ? "" : errors.front().ToString());
  // The set chooses its weapon on this first frame, so CurrentWeapon() is read only after it.
  host.Frame(1.0f / 60);
  auto* set = host.world().FindObjectOfType<WeaponSet>();
  ASSERT_NE(set, nullptr);
  // Slots 0 to 10, the last being the grenade slot; slot 0 stays empty.
  ASSERT_EQ(set->weaponOrder.Length(), 11);
  EXPECT_EQ(set->Weapon(0), nullptr);
  WeaponBehaviour* pistol = set->CurrentWeapon();
  ASSERT_NE(pistol, nullptr);
  EXPECT_EQ(set->currentWeapon, 2);
  EXPECT_EQ(pistol->bulletsPerClip, 4);
  EXPECT_EQ(pistol->force, 3);
  EXPECT_EQ(pistol->weaponObj.Get(), host.world().FindByPath("Player/Pistol/Model"));
  WeaponBehaviour* grenades = set->Weapon(WeaponSet::kGrenadeSlot);
  ASSERT_NE(grenades, nullptr);
  EXPECT_TRUE(grenades->isGrenade);
  EXPECT_FALSE(grenades->gameObject().activeSelf()) << "only the weapon in hand is shown";
}

}  // namespace
}  // namespace ds::testing
