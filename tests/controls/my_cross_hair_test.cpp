#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "controls/my_cross_hair.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/fps/input_state.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so 64 per second is exactly the whole way

// Where the scene puts the bars. The side bars sit at different heights, so
// that their spread places show which bar's height each one takes.
const glm::vec3 kUpperRest{0, 20, 0}, kLowerRest{0, -20, 0}, kLeftRest{-20, 1, 0},
    kRightRest{20, -1, 0};
// The spread places the game gives the bars.
const glm::vec3 kUpperSpread{0, 100, 0}, kLowerSpread{0, -80, 0}, kLeftSpread{100, -1, 0},
    kRightSpread{-100, 1, 0};

// A player standing on a floor with two guns, and the crosshair's bars on
// the HUD. One physics step a frame; the record is written as the bridge
// would write it.
struct CrosshairRig {
  explicit CrosshairRig(float smoothTime) {
    host.clock().SetFixedDeltaTime(kStep);
    GameObject& floor = host.world().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {100, 1, 100};

    player.SetActive(false);
    player.SetLayer(8);
    player.transform().SetPosition({0, 1, 0});
    auto& body = player.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.0f;
    player.AddComponent<MovementController>();
    GameObject& eye = host.world().CreateObject("Eye", &player);
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({0, 0.6f, 0});
    eye.AddComponent<Camera>();
    weapons = &host.world().CreateObject("Weapons", &eye).AddComponent<WeaponSet>();
    for (const char* name : {"Rifle", "Pistol"}) {
      auto& gun = host.world().CreateObject(name, &eye).AddComponent<WeaponBehaviour>();
      gun.haveWeapon = true;
      gun.bulletsPerClip = gun.bulletsLeft = 10000;
      gun.fireRate = 0.0f;
      weapons->weaponOrder.push_back(&gun);
    }
    player.SetActive(true);

    GameObject& hud = host.world().CreateObject("Crosshair");
    hud.SetActive(false);
    crosshair = &hud.AddComponent<MyCrossHair>();
    crosshair->PlayerObject = &player;
    crosshair->_smoothTime = smoothTime;
    crosshair->upper = &Bar(hud, "Upper", kUpperRest);
    crosshair->lower = &Bar(hud, "Lower", kLowerRest);
    crosshair->left = &Bar(hud, "Left", kLeftRest);
    crosshair->right = &Bar(hud, "Right", kRightRest);
    hud.SetActive(true);
  }

  GameObject& Bar(GameObject& hud, const char* name, glm::vec3 rest) {
    GameObject& bar = host.world().CreateObject(name, &hud);
    bar.transform().SetLocalPosition(rest);
    return bar;
  }
  // Frames with the record as `hold` leaves it; a clean record afterwards.
  void Frames(
      int count, void (*hold)(InputRecord&) = [](InputRecord&) {}) {
    for (int i = 0; i < count; ++i) {
      hold(record);
      host.Frame(kStep);
    }
    record = InputRecord{};
  }
  glm::vec3 At(const ObjectRef& bar) const { return bar->transform().localPosition(); }
  std::vector<glm::vec3> Bars() const {
    return {At(crosshair->upper), At(crosshair->lower), At(crosshair->left), At(crosshair->right)};
  }
  // How far the bars are from `places`, the worst of the four.
  float Off(const std::vector<glm::vec3>& places) const {
    float worst = 0.0f;
    const std::vector<glm::vec3> bars = Bars();
    for (std::size_t i = 0; i < bars.size(); ++i) {
      worst = std::max(worst, glm::length(bars[i] - places[i]));
    }
    return worst;
  }
  WeaponBehaviour& Gun(int slot) { return *weapons->Weapon(slot); }

  Host host{QuietOptions()};
  InputRecord& record = host.Service<InputState>().record;
  GameObject& player = host.world().CreateObject("Player");
  WeaponSet* weapons = nullptr;
  MyCrossHair* crosshair = nullptr;
};

const std::vector<glm::vec3> kRest{kUpperRest, kLowerRest, kLeftRest, kRightRest};
const std::vector<glm::vec3> kSpread{kUpperSpread, kLowerSpread, kLeftSpread, kRightSpread};

void Fire(InputRecord& r) {
  r.fireHold = true;
}
void Walk(InputRecord& r) {
  r.moveY = 1.0f;
}

TEST(Crosshair, SpreadsWhileThePlayerFiresWalksOrJumpsAndSettlesAfter) {
  struct Case {
    const char* name;
    void (*start)(InputRecord&);  // the first frame
    void (*hold)(InputRecord&);   // the frames after
  };
  for (const Case& c : std::vector<Case>{
           {"firing", Fire, Fire},
           {"walking", Walk, Walk},
           {"jumping", [](InputRecord& r) { r.jumpPress = true; }, [](InputRecord&) {}}}) {
    SCOPED_TRACE(c.name);
    CrosshairRig rig(6.4f);
    rig.Frames(5);  // standing on the floor
    ASSERT_EQ(rig.Off(kRest), 0.0f);
    rig.Frames(1, c.start);
    rig.Frames(40, c.hold);  // a jump is still in the air after 41 frames
    EXPECT_LT(rig.Off(kSpread), 10.0f);
    rig.Frames(200);
    EXPECT_LT(rig.Off(kRest), 0.01f);
  }
}

TEST(Crosshair, EachStepCoversItsShareOfTheWayLeft) {
  CrosshairRig rig(6.4f);  // a tenth of the way a step
  rig.Frames(1, Walk);
  const std::vector<glm::vec3> bars = rig.Bars();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const glm::vec3 expected = kRest[i] + 0.1f * (kSpread[i] - kRest[i]);
    EXPECT_NEAR(glm::length(bars[i] - expected), 0.0f, 1e-4f) << "bar " << i;
  }
}

TEST(Crosshair, AShareOfTheWholeWayOrMoreJumpsStraightToThePlace) {
  for (float smoothTime : {64.0f, 1000.0f}) {
    SCOPED_TRACE(smoothTime);
    CrosshairRig rig(smoothTime);
    rig.Frames(1, Walk);
    EXPECT_EQ(rig.Bars(), kSpread);
    rig.Frames(1);
    EXPECT_EQ(rig.Bars(), kRest);
  }
}

TEST(Crosshair, FollowsTheWeaponInHandAfterASwitch) {
  CrosshairRig rig(64.0f);
  rig.Frames(1);
  ASSERT_EQ(rig.weapons->currentWeapon, 0);

  rig.Gun(1).shooting = true;  // not in hand
  rig.Frames(1);
  EXPECT_EQ(rig.Bars(), kRest);
  rig.Gun(0).shooting = true;
  rig.Frames(1);
  EXPECT_EQ(rig.Bars(), kSpread);

  rig.weapons->ShowOnly(1);
  rig.Gun(0).shooting = true;  // left raised on the gun put away
  rig.Gun(1).shooting = false;
  rig.Frames(1);
  EXPECT_EQ(rig.Bars(), kRest);
  rig.Gun(1).shooting = true;
  rig.Frames(1);
  EXPECT_EQ(rig.Bars(), kSpread);
}

TEST(Crosshair, WithoutItsPlayerSaysSoOnceAndStaysAtRest) {
  CrosshairRig rig(64.0f);
  rig.crosshair->gameObject().SetActive(false);
  rig.crosshair->PlayerObject = nullptr;
  rig.crosshair->gameObject().SetActive(true);
  rig.Frames(10, Walk);
  EXPECT_EQ(rig.Bars(), kRest);
  EXPECT_EQ(rig.host.log().Lines().size(), 1u);
  EXPECT_TRUE(rig.host.log().Contains("MyCrossHair OnFirstFrame: 'PlayerObject' was never set"));
}

}  // namespace
}  // namespace ds::testing
