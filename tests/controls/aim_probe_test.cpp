/*
 * Checks how the bridge turns what lies straight ahead into a reticle tint and a held trigger, and
 * how auto fire is switched. Each test sets buttons, axes and targets on a BridgeRig, runs frames
 * and reads the trigger from the rig's record or the bridge. With AutoFire on, a target pulls the
 * trigger by itself; with it off, the Fire button alone decides. The sky gives no new answer, so
 * results from the frame before can carry over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "tests/controls/bridge_rig.h"

namespace ds::testing {
namespace {

// Differs from both tints the probe gives, so a reticle that was never touched can be told apart.
const Color kUntinted{0.2f, 0.3f, 0.4f, 1.0f};

struct Aim {
  std::optional<std::string> tag;  // what is straight ahead; none: the empty sky
};

// Two frames: the first aimed at `before`, the second at `now`, with "Fire"
// held or not throughout. The trigger and the tint are read after the second.
struct ProbeCase {
  const char* name;
  bool autoFire;
  Aim before, now;
  bool fireHeld;
  bool fires;
  std::optional<Color> tint;  // none: as it was before the first frame
};

const Color kAim{1.0f, 0.0f, 0.0f, 1.0f};
const Color kSimple{1.0f, 1.0f, 1.0f, 0.5f};

class AimProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(AimProbe, TintsTheReticleAndPullsTheTriggerOnlyWithAutoFire) {
  const ProbeCase& c = GetParam();
  BridgeRig rig;
  rig.bridge->AutoFire = c.autoFire;
  rig.player->reticleColor = kUntinted;
  for (const Ref<Image>& piece : rig.bridge->RectileImages) piece->color = kUntinted;
  rig.touch.SetButton("Fire", c.fireHeld);

  // The target of the first frame is switched off and a new one is added for the second, so what
  // carries over comes from the bridge and not from an object still in view. For the sky no object
  // is added.
  GameObject* ahead = c.before.tag ? &rig.AddTarget(*c.before.tag) : nullptr;
  rig.Frame();
  if (ahead) ahead->SetActive(false);
  if (c.now.tag) rig.AddTarget(*c.now.tag, 12.0f);
  rig.Frame();

  EXPECT_EQ(rig.record.fireHold, c.fires);
  EXPECT_EQ(rig.bridge->fireHold, c.fires);
  // Without a tint in the row, the reticle must still have the colour set before the first frame.
  const Color tint = c.tint.value_or(kUntinted);
  EXPECT_EQ(rig.player->reticleColor, tint);
  for (const Ref<Image>& piece : rig.bridge->RectileImages) EXPECT_EQ(piece->color, tint);
}

const Aim kSky{};
const Aim kWall{"Untagged"};
Aim On(const char* tag) {
  return Aim{tag};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AimProbe,
    ::testing::Values(
        ProbeCase{"AutoFiresAtAHitBoxWithoutFire", true, On("HitBox"), On("HitBox"), false, true,
                  kAim},
        ProbeCase{"AutoFiresAtFlesh", true, On("Flesh"), On("Flesh"), false, true, kAim},
        ProbeCase{"AutoFiresAtSomethingFracturable", true, On("Fracturable"), On("Fracturable"),
                  false, true, kAim},
        ProbeCase{"AutoFiresAtMetal", true, On("Metal"), On("Metal"), false, true, kAim},
        ProbeCase{"AutoFiresAtAPickup", true, On("Pickup"), On("Pickup"), false, true, kAim},
        ProbeCase{"AutoOnAWallFiresOnlyWithFire", true, kWall, kWall, true, true, kSimple},
        ProbeCase{"AutoOnAWallHoldsFireWithoutFire", true, kWall, kWall, false, false, kSimple},
        ProbeCase{"AnotherTagIsNoTarget", true, On("Usable"), On("Usable"), false, false, kSimple},
        ProbeCase{"AutoAtTheSkyKeepsFiring", true, On("HitBox"), kSky, false, true, kAim},
        ProbeCase{"AutoAtTheSkyKeepsHolding", true, kWall, kSky, false, false, kSimple},
        ProbeCase{"AutoFromTheSkyOntoATarget", true, kSky, On("HitBox"), false, true, kAim},
        ProbeCase{"OffTintsATargetButNeverFires", false, On("HitBox"), On("HitBox"), false, false,
                  kAim},
        ProbeCase{"OffFiresWithFireOnATarget", false, On("HitBox"), On("HitBox"), true, true, kAim},
        ProbeCase{"OffFiresWithFireAtTheSky", false, kSky, kSky, true, true, std::nullopt},
        ProbeCase{"OffAtTheSkyFollowsFireAlone", false, On("HitBox"), kSky, false, false, kAim}),
    [](const auto& info) { return std::string(info.param.name); });

// A target at 499 is reached and one at 502 is not. The row at 502 also proves that the player's
// own body is passed over: it is tagged "Flesh", so meeting it would pull the trigger. There is no
// earlier frame to carry over from, so a miss means no fire.
TEST(AimProbeRay, StartsAheadOfThePlayerAndReachesFiveHundredUnits) {
  struct Case {
    float distance;
    bool reaches;
  };
  for (const Case& c : std::vector<Case>{{499.0f, true}, {502.0f, false}}) {
    SCOPED_TRACE(c.distance);
    BridgeRig rig;
    rig.bridge->AutoFire = true;
    // The player's own body, round the camera, is no target to shoot at.
    auto& body = rig.playerObj.AddComponent<CapsuleCollider>();
    body.radius = 0.5f;
    body.height = 2.0f;
    rig.playerObj.SetTag("Flesh");
    rig.AddTarget("HitBox", c.distance);
    rig.Frame();
    EXPECT_EQ(rig.record.fireHold, c.reaches);
  }
}

// The limit itself does not count: 0.1 is not held and 0.11 is. The smoothed value stays at 0, so
// a bridge reading it would miss each pull. Checking both outputs shows that the right trigger
// only fires and the left one only zooms.
TEST(AimProbeRay, TriggersOfAGamepadCountAboveATenth) {
  struct Case {
    const char* axis;
    float pulled;
    bool held;
  };
  for (const Case& c : std::vector<Case>{{"Xbox R Trigger", 0.1f, false},
                                         {"Xbox R Trigger", 0.11f, true},
                                         {"Xbox L Trigger", 0.1f, false},
                                         {"Xbox L Trigger", 0.5f, true}}) {
    SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.pulled));
    BridgeRig rig;
    rig.touch.SetAxis(c.axis, 0.0f, c.pulled);  // the raw value counts
    rig.Frame();
    const bool fire = std::string_view(c.axis) == "Xbox R Trigger";
    EXPECT_EQ(rig.record.fireHold, fire && c.held);
    EXPECT_EQ(rig.record.zoomHold, !fire && c.held);
  }
}

// The toggle's indicators, its button's picture and the manual fire button.
struct ToggleRig : BridgeRig {
  ToggleRig() {
    bridge->On = &on;
    bridge->Off = &off;
    bridge->AutoButton = &button;
    bridge->ShootButton = &shoot;
    bridge->On_Sprite = "auto-on";
    bridge->Off_Sprite = "auto-off";
    // Brings the scene into line with AutoFire being off at the start.
    on.SetActive(false);
    picture.sprite = "auto-off";
  }
  // Puts the visible parts and the picture into one string, in a fixed order, so that a single
  // comparison covers the whole toggle: "off shoot auto-off" is the starting state.
  std::string State() const {
    return std::string(on.activeSelf() ? "on " : "") + (off.activeSelf() ? "off " : "") +
           (shoot.activeSelf() ? "shoot " : "") + picture.sprite;
  }
  // The base BridgeRig is built first, so its host is ready here, and these objects exist before
  // the constructor's body links them.
  GameObject& on = host.world().CreateObject("AutoOn");
  GameObject& off = host.world().CreateObject("AutoOff");
  GameObject& button = host.world().CreateObject("AutoButton");
  Image& picture = button.AddComponent<Image>();
  GameObject& shoot = host.world().CreateObject("ShootButton");
};

TEST(AutoFireToggle, SwapsTheIndicatorsAndPictureAndNeverHidesTheShootButton) {
  ToggleRig rig;
  rig.Frame();
  ASSERT_EQ(rig.State(), "off shoot auto-off");
  rig.bridge->AutoFireFunction();
  EXPECT_TRUE(rig.bridge->AutoFire);
  EXPECT_EQ(rig.State(), "on shoot auto-on");
  rig.bridge->AutoFireFunction();
  EXPECT_FALSE(rig.bridge->AutoFire);
  EXPECT_EQ(rig.State(), "off shoot auto-off");

  rig.shoot.SetActive(false);  // hidden by the scene meanwhile
  rig.bridge->AutoFireFunction();
  // Switching on leaves the manual button as it finds it, here hidden, so "shoot" is missing from
  // the state.
  EXPECT_EQ(rig.State(), "on auto-on");
  rig.bridge->AutoFireFunction();
  EXPECT_EQ(rig.State(), "off shoot auto-off") << "switching off brings the manual button back";
}

TEST(AutoFireToggle, EachPressOfTheRigButtonSwitchesOnce) {
  ToggleRig rig;
  rig.AddTarget("HitBox");
  rig.touch.SetButton("Auto Fire", true);
  // The switch has to be handled before the aim within the frame, or the trigger would not be
  // pulled until the next one.
  rig.Frame();
  EXPECT_EQ(rig.State(), "on shoot auto-on");
  EXPECT_TRUE(rig.record.fireHold) << "the press's own frame fires in the new mode";
  rig.Frame();
  rig.Frame();
  EXPECT_TRUE(rig.bridge->AutoFire) << "holding the button is one press";
  // A frame with the button up is needed before the next press can count as a new one.
  rig.touch.SetButton("Auto Fire", false);
  rig.Frame();
  rig.touch.SetButton("Auto Fire", true);
  rig.Frame();
  EXPECT_EQ(rig.State(), "off shoot auto-off");
  // The target is still ahead, but with auto fire off and Fire not held the trigger is let go.
  EXPECT_FALSE(rig.record.fireHold);
}

// On, Off, the two buttons and the sprites are left unset. The switch must still change AutoFire,
// and the empty log shows that their absence is not reported.
TEST(AutoFireToggle, WithoutItsSceneObjectsStillSwitches) {
  BridgeRig rig;
  rig.bridge->AutoFireFunction();
  EXPECT_TRUE(rig.bridge->AutoFire);
  rig.AddTarget("HitBox");
  rig.Frame();
  EXPECT_TRUE(rig.record.fireHold);
  EXPECT_TRUE(rig.host.log().Lines().empty());
}

}  // namespace
}  // namespace ds::testing
