/*
 * Sends input records through a simulated arena and checks which weapon slot ends up in hand, what
 * is shown or lit, and what a dropped gun leaves behind. The tests share one fixture, whose
 * constructor runs a first frame so that slot 2 is out before a test begins. A typical test then
 * adjusts weapon fields, presses a control through the arena and, where a switch is involved, lets
 * half a second pass before it reads the result.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/fps/combat_types.h"
#include "platform/fps/weapon_pickup.h"
#include "tests/fps_combat/arena.h"

namespace ds::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Pistol (2), smg (5) and rifle (7) owned, slot 3 not, grenades in 10; the
// pistol in hand.
class Controls : public ::testing::Test {
 protected:
  // Members are initialised before this body, so all five weapons are already in their slots. The
  // frame comes last because the set brings out firstWeapon on its first frame.
  Controls() {
    RegisterFrameworkCombatTypes();
    unowned.haveWeapon = false;
    grenades.isGrenade = true;
    // Grenades count as carried through their ammo, so two of them make the slot selectable while
    // this stays false.
    grenades.haveWeapon = false;
    grenades.ammo = 2;
    arena.weapons.firstWeapon = 2;
    arena.host.Frame(kFrame);
  }
  bool Shown(const WeaponBehaviour& w) const { return w.gameObject().activeSelf(); }
  void Settle() { arena.host.RunSeconds(0.5); }
  std::vector<WeaponPickup*> Pickups() {
    return arena.host.world().FindObjectsOfType<WeaponPickup>();
  }

  // Has to stay above the weapon references, which are initialised in declaration order by calls
  // on it.
  Arena arena{DS_TEST_DATA_DIR};
  WeaponBehaviour& pistol = arena.AddWeapon(2, "Pistol");
  WeaponBehaviour& unowned = arena.AddWeapon(3, "Unowned");
  WeaponBehaviour& smg = arena.AddWeapon(5, "Smg");
  WeaponBehaviour& rifle = arena.AddWeapon(7, "Rifle");
  WeaponBehaviour& grenades = arena.AddWeapon(WeaponSet::kGrenadeSlot, "Grenades");
};

struct SelectCase {
  const char* name;
  void (*press)(InputRecord&);
  int slot;
};

// With slots 2, 5 and 7 owned and 2 in hand, stepping back wraps to 7 and stepping forward skips
// the unowned 3 to reach 5. The wrap ends at 7 and not at 10, so the grenade stays out of the
// cycle.
TEST_F(Controls, EverySelectionControlReachesItsSlot) {
  const SelectCase cases[] = {
      {"previous", [](InputRecord& in) { in.selectPrevPress = true; }, 7},
      {"d-pad left", [](InputRecord& in) { in.xboxDpadLeftPress = true; }, 7},
      {"wheel down", [](InputRecord& in) { in.mouseWheel = -0.1f; }, 7},
      {"wheel up", [](InputRecord& in) { in.mouseWheel = 0.1f; }, 5},
      {"wheel still", [](InputRecord& in) { in.mouseWheel = 0.0f; }, 2},
      {"grenade", [](InputRecord& in) { in.selectGrenPress = true; }, WeaponSet::kGrenadeSlot},
      {"d-pad down", [](InputRecord& in) { in.xboxDpadDownPress = true; }, WeaponSet::kGrenadeSlot},
      {"d-pad held only", [](InputRecord& in) { in.xboxDpadLeftHold = true; }, 2},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    arena.weapons.ShowOnly(2);
    arena.Press(c.press);
    Settle();
    EXPECT_EQ(arena.weapons.currentWeapon, c.slot);
  }
}

TEST_F(Controls, TheFireModeControlsSwitchOnlyWeaponsThatAllowIt) {
  struct Case {
    const char* name;
    bool allowed;
    void (*press)(InputRecord&);
    bool semiAfter;
  };
  const Case cases[] = {
      {"fire mode", true, [](InputRecord& in) { in.fireModePress = true; }, true},
      {"d-pad up", true, [](InputRecord& in) { in.xboxDpadUpPress = true; }, true},
      {"both in one frame toggle once", true,
       [](InputRecord& in) { in.fireModePress = in.xboxDpadUpPress = true; }, true},
      {"fixed mode", false, [](InputRecord& in) { in.fireModePress = true; }, false},
  };
  smg.fireModeSwitch = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each row, so that true afterwards means one toggle; a second toggle in the same
    // frame would bring it back to false.
    pistol.semiAuto = false;
    pistol.fireModeSwitch = c.allowed;
    arena.Press(c.press);
    EXPECT_EQ(pistol.semiAuto, c.semiAfter);
  }
  EXPECT_FALSE(smg.semiAuto) << "a weapon not in hand reads no input";
}

TEST_F(Controls, SemiAutomaticFiresOncePerPressWhileHeld) {
  pistol.fireModeSwitch = true;
  pistol.fireRate = 0.05f;
  pistol.bulletsLeft = pistol.bulletsPerClip = 30;
  // Presses for one frame and holds for the rest, 31 frames or about 0.52 s in all, then releases
  // everything and returns the rounds spent. Semi-automatic fire answers the press, not the hold.
  auto holdTrigger = [&](int frames) {
    const int before = pistol.bulletsLeft;
    arena.input().firePress = arena.input().fireHold = true;
    arena.host.Frame(kFrame);
    arena.input().firePress = false;
    arena.host.RunFrames(frames, kFrame);
    arena.input() = InputRecord{};
    return before - pistol.bulletsLeft;
  };
  EXPECT_GT(holdTrigger(30), 5) << "automatic";
  arena.Press([](InputRecord& in) { in.fireModePress = true; });
  arena.host.RunSeconds(0.1);
  EXPECT_EQ(holdTrigger(30), 1) << "semi-automatic";
}

TEST_F(Controls, TheFlashlightTogglesAndGoesOutWhenTheWeaponIsPutAway) {
  // On the camera rather than the gun, so only the weapon can put it out.
  GameObject& light = arena.host.world().CreateObject("Flashlight", &arena.eye);
  light.SetActive(false);
  pistol.flashlight = &light;
  auto toggle = [](InputRecord& in) { in.flashlightPress = true; };
  arena.Press(toggle);
  EXPECT_TRUE(light.activeSelf());
  arena.Press(toggle);
  EXPECT_FALSE(light.activeSelf());

  arena.Press(toggle);
  arena.weapons.ShowOnly(5);
  EXPECT_FALSE(light.activeSelf()) << "put away with the pistol";
  arena.Press(toggle);
  EXPECT_FALSE(light.activeSelf()) << "the smg has no light of its own";
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(arena.host.log().Lines().empty()) << arena.host.log().Lines().front();
}

TEST_F(Controls, ADroppedGunLeavesAPickupAheadThatGivesItBack) {
  arena.weapons.pickupTemplate = TemplateRef{"DroppedGun", nullptr};
  arena.weapons.dropDistance = 2.0f;
  arena.player.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // Looking well down: the gun still lands ahead at the drop distance.
  arena.eye.transform().SetLocalRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(1, 0, 0)));
  pistol.ammo = 12;
  pistol.bulletsLeft = 3;
  // Far above the 12 + 3 = 15 rounds in play, because a pickup fills only up to this maximum and a
  // lower one would lose rounds.
  pistol.maxAmmo = 100;

  arena.Press([](InputRecord& in) { in.dropPress = true; });
  EXPECT_FALSE(pistol.haveWeapon);
  EXPECT_FALSE(Shown(pistol));
  Settle();
  EXPECT_EQ(arena.weapons.currentWeapon, 5) << "the next owned gun comes out";

  const std::vector<WeaponPickup*> pickups = Pickups();
  ASSERT_EQ(pickups.size(), 1u);
  WeaponPickup& pickup = *pickups.front();
  EXPECT_EQ(pickup.weaponNumber, 2);
  EXPECT_EQ(pickup.ammo, 15) << "reserve and magazine leave with the gun";
  EXPECT_EQ(pickup.weaponSet.Get(), &arena.weapons);
  // A yaw of 90 degrees about y turns forward from +z to +x, so 2 units ahead of the unmoved
  // player is (2, 0, 0). If the camera's 70 degree pitch counted, x would be about 0.68.
  const glm::vec3 at = pickup.gameObject().Root()->transform().position();
  EXPECT_NEAR(at.x, 2.0f, 1e-4f);
  EXPECT_NEAR(at.y, 0.0f, 1e-4f);
  EXPECT_NEAR(at.z, 0.0f, 1e-4f);

  pickup.PickUpItem();
  EXPECT_TRUE(pistol.haveWeapon);
  EXPECT_EQ(pistol.ammo + pistol.bulletsLeft, 15) << "no rounds made or lost on the way";
}

TEST_F(Controls, TheGrenadeTheLastGunAndASwitchInProgressAreNotDropped) {
  arena.weapons.pickupTemplate = TemplateRef{"DroppedGun", nullptr};
  auto drop = [](InputRecord& in) { in.dropPress = true; };

  arena.weapons.ShowOnly(WeaponSet::kGrenadeSlot);
  arena.Press(drop);
  EXPECT_EQ(grenades.ammo, 2);
  EXPECT_EQ(arena.weapons.currentWeapon, WeaponSet::kGrenadeSlot);

  arena.weapons.ShowOnly(2);
  // Starts the switch without letting it finish, so the drop arrives while the pistol is being put
  // away.
  arena.weapons.StartSequence(arena.weapons.SelectWeapon(5, false, false));
  arena.Press(drop);
  EXPECT_TRUE(pistol.haveWeapon) << "mid-switch";
  Settle();

  // Leaves slot 5 as the only owned gun; the two grenades do not count as something to fall back
  // on.
  pistol.haveWeapon = rifle.haveWeapon = false;
  arena.Press(drop);
  EXPECT_TRUE(smg.haveWeapon) << "the last gun";
  EXPECT_TRUE(Shown(smg));
  EXPECT_TRUE(Pickups().empty());
}

TEST_F(Controls, ADropWithoutAUsablePickupTemplateStillLetsGo) {
  const struct {
    const char* tmpl;
    const char* logged;  // nullptr: nothing logged
  } cases[] = {{"", nullptr}, {"Crate", "has no WeaponPickup"}, {"Nowhere", "Nowhere"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpl);
    arena.host.log().Clear();
    arena.weapons.ShowOnly(2);
    pistol.haveWeapon = true;
    arena.weapons.pickupTemplate = TemplateRef{c.tmpl, nullptr};
    // The drop reports success and takes the gun whether or not a pickup can be made from the
    // template.
    EXPECT_TRUE(arena.weapons.DropWeapon());
    EXPECT_FALSE(pistol.haveWeapon);
    Settle();
    EXPECT_TRUE(Pickups().empty());
    if (c.logged) {
      EXPECT_TRUE(arena.host.log().Contains(c.logged))
          << ::testing::PrintToString(arena.host.log().Lines());
    } else {
      EXPECT_TRUE(arena.host.log().Lines().empty()) << arena.host.log().Lines().front();
    }
  }
}

TEST_F(Controls, TheOutsideViewHidesTheModelOfWhateverIsInHand) {
  GameObject& pistolModel = arena.host.world().CreateObject("Model", &pistol.gameObject());
  GameObject& smgModel = arena.host.world().CreateObject("Model", &smg.gameObject());
  pistol.weaponObj = &pistolModel;
  smg.weaponObj = &smgModel;
  arena.input().toggleCameraHold = true;
  arena.host.Frame(kFrame);
  EXPECT_FALSE(pistolModel.activeSelf());
  EXPECT_TRUE(Shown(pistol)) << "the weapon itself still works";

  arena.input().selectWeapPress[5] = true;
  arena.host.Frame(kFrame);
  // Clears just this key: resetting the whole record would also release the camera control and end
  // the outside view.
  arena.input().selectWeapPress[5] = false;
  arena.host.RunSeconds(0.5);
  ASSERT_EQ(arena.weapons.currentWeapon, 5);
  EXPECT_FALSE(smgModel.activeSelf()) << "still outside";
  EXPECT_TRUE(pistolModel.activeSelf()) << "ready for when the pistol comes back";

  arena.input() = InputRecord{};
  arena.host.Frame(kFrame);
  EXPECT_TRUE(smgModel.activeSelf());
}

}  // namespace
}  // namespace ds::testing
