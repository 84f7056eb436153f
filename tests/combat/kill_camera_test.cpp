#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/common.hpp>

#include "app/game_types.h"
#include "combat/bullet_projectile.h"
#include "mission/game_play.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/render/mesh_renderer.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

// The one-level mission of tests/combat/data, started, with the last-kill
// camera's bullet waiting in its hidden group.
class KillCamera : public ::testing::Test {
 protected:
  KillCamera() {
    RegisterGameTypes();
    std::vector<LoadError> errors;
    if (!host.scenes().LoadSceneNow("KillCam", &errors)) {
      for (const LoadError& e : errors) ADD_FAILURE() << e.ToString();
      throw std::runtime_error("the kill-camera scene did not load");
    }
    host.Frame(kFrame);
    mission().StartGame();
    Run(1.0);
  }

  GameObject& Object(const std::string& path) {
    GameObject* object = host.world().FindByPath(path);
    if (object == nullptr) throw std::runtime_error("no object '" + path + "'");
    return *object;
  }
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  GamePlay& mission() { return *GamePlay::instance(host); }
  BulletProjectile& bullet() {
    return *Object("LastBulletAnim/Bullet").GetComponent<BulletProjectile>();
  }
  FPSPlayer& player() { return *Object("Player").GetComponent<FPSPlayer>(); }
  WeaponBehaviour& gun() { return *Object("Player/Pistol").GetComponent<WeaponBehaviour>(); }
  float farClip() { return Object("Player/Camera").GetComponent<Camera>()->farClipPlane; }
  float Scale() { return host.clock().timeScale(); }
  void Run(double seconds, float fps = 60.0f) { host.RunSeconds(seconds, fps); }

  // As the last enemy's death from afar: the kill is counted, the player is
  // made invulnerable and loses the crosshair and the gun model, the bullet's
  // group is shown and the world slows to 0.15.
  void KillTheLastEnemy() {
    mission().UpdateKills();
    player().invulnerable = true;
    player().ShowCrosshair(false);
    Object("Player/Pistol/Model").SetActive(false);
    Object("LastBulletAnim").SetActive(true);
    host.clock().SetTimeScale(0.15f);
  }
  // Frames until `done` holds, two minutes of real time at most.
  template <class F>
  void RunUntil(F done, float fps = 60.0f) {
    for (int i = 0; i < int(120 * fps) && !done(); ++i) host.Frame(1.0f / fps);
    ASSERT_TRUE(done()) << "not within two minutes";
  }
  void RunUntilFlying() {
    RunUntil([&] { return bullet().AllowLerp; });
  }
  bool Landed() { return !bullet().AllowLerp && bullet().t >= 1.0f; }
  bool ControlsBack() { return Shown("Hud/Controls"); }

  static constexpr float kFrame = 1.0f / 60.0f;
  Host host{QuietOptions(DS_TEST_DATA_DIR)};
};

TEST_F(KillCamera, TheMissionHoldsTheSceneBulletTyped) {
  EXPECT_EQ(mission()._BulletProjectile.Get(), &bullet());
  EXPECT_FALSE(bullet().flightStarted());
}

// The default scales: 0.1 at the start of the flight, 1 at its end, and
// in between the scale follows the flight's progress.
TEST_F(KillCamera, TheTimeScaleClimbsFromATenthToOneAsTheBulletFlies) {
  KillTheLastEnemy();
  EXPECT_TRUE(bullet().flightStarted());
  EXPECT_FALSE(ControlsBack());
  EXPECT_FALSE(Shown("Hud/Crosshair"));
  EXPECT_TRUE(Shown("Hud/Border"));
  EXPECT_EQ(farClip(), 1.0f) << "the main camera shows almost nothing";
  const glm::vec3 from = bullet().initialPos;
  EXPECT_EQ(from, glm::vec3(0, 1.6f, 1));
  EXPECT_EQ(bullet().finalPos, Object("Enemy/Head").transform().position());

  RunUntilFlying();
  host.Frame(kFrame);
  EXPECT_NEAR(Scale(), 0.1f, 0.01f) << "the first flying frame";
  bool halfway = false;
  while (bullet().AllowLerp) {
    const float t = bullet().t;
    ASSERT_LT(t, 1.0f);
    EXPECT_NEAR(Scale(), 0.1f + 0.9f * t, 1e-5f);
    EXPECT_NEAR(
        glm::distance(bullet().transform().position(), glm::mix(from, bullet().finalPos, t)), 0.0f,
        1e-3f);
    if (!halfway && t >= 0.5f) {
      halfway = true;
      EXPECT_NEAR(Scale(), 0.55f, 0.01f) << "halfway";
      EXPECT_NEAR(bullet().transform().localScale().x, 0.6f, 0.01f);
    }
    host.Frame(kFrame);
  }
  EXPECT_TRUE(halfway);
  EXPECT_EQ(Scale(), 1.0f) << "the last flying frame";
  EXPECT_EQ(bullet().transform().position(), bullet().finalPos);
  EXPECT_EQ(bullet().transform().localScale(), glm::vec3(0.2f));
  EXPECT_FALSE(bullet().gameObject().GetComponent<MeshRenderer>()->drawn());
  EXPECT_FALSE(Shown("LastBulletAnim/Bullet/Trail"));
  EXPECT_FALSE(Shown("Hud/Border"));
  EXPECT_FALSE(host.log().Contains("Missing reference"));
}

// Two seconds of game time at a tenth of the speed: the flight starts at a
// crawl in real time and speeds up as the world does.
TEST_F(KillCamera, ATwoSecondFlightAtATenthTakesFarLongerThanTwoRealSecondsAndSpeedsUp) {
  ASSERT_EQ(bullet().TimetoLerp, 2.0f);
  KillTheLastEnemy();
  RunUntilFlying();
  const double started = host.clock().realtime();
  std::vector<float> progress;  // t after each real second
  while (bullet().AllowLerp) {
    host.RunSeconds(1.0);
    progress.push_back(bullet().t);
  }
  const double lasted = host.clock().realtime() - started;
  EXPECT_GT(lasted, 4.0);
  EXPECT_LT(lasted, 7.0);
  ASSERT_GE(progress.size(), 4u);
  EXPECT_LT(progress[0], 0.1f) << "a crawl at first";
  // Each whole second of the flight gets further than the one before (the
  // last one ends at the landing).
  for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
    const float before = progress[i - 1] - (i >= 2 ? progress[i - 2] : 0.0f);
    EXPECT_GT(progress[i] - progress[i - 1], before) << "second " << i;
  }
}

TEST_F(KillCamera, TheControlsComeBackOneAndAHalfGameSecondsAfterLandingWithTheWeaponReloading) {
  KillTheLastEnemy();
  RunUntil([&] { return Landed(); });
  const double landed = host.clock().time();
  RunUntil([&] { return ControlsBack(); });
  EXPECT_NEAR(host.clock().time() - landed, 1.5, 0.02);
  EXPECT_TRUE(Shown("Hud/Crosshair"));
  EXPECT_TRUE(Shown("Hud/HitMarker"));
  EXPECT_FALSE(player().invulnerable);
  EXPECT_EQ(bullet().PlayerComponent.Get(), &player());
  EXPECT_EQ(farClip(), 800.0f);
  EXPECT_FALSE(Shown("LastBulletAnim"));
  EXPECT_TRUE(Shown("Player/Pistol/Model"));
  EXPECT_TRUE(gun().reloading);
  EXPECT_EQ(Scale(), 1.0f);
  Run(1.1);
  EXPECT_FALSE(gun().reloading);
  EXPECT_EQ(gun().bulletsLeft, gun().bulletsPerClip);
  EXPECT_FALSE(host.log().Contains("Missing reference"));
}

TEST_F(KillCamera, TheFlightRunsOncePerMission) {
  KillTheLastEnemy();
  RunUntil([&] { return ControlsBack(); });
  const float t = bullet().t;

  KillTheLastEnemy();  // a kill past the target, or the group shown again
  EXPECT_TRUE(ControlsBack());
  EXPECT_FALSE(Shown("Hud/Border"));
  EXPECT_EQ(farClip(), 800.0f);
  Run(10.0);
  EXPECT_FALSE(bullet().AllowLerp);
  EXPECT_EQ(bullet().t, t);
  EXPECT_TRUE(ControlsBack());
  EXPECT_EQ(Scale(), 1.0f) << "the player controller brings the 0.15 back to normal";
}

// With no body part hit in the whole mission the flight has no end point: the
// bullet lands at once and the player gets the controls back as after a
// flight, never stuck without them.
TEST_F(KillCamera, WithNoBodyPartToFlyToTheBulletLandsAtOnceAndTheControlsComeBack) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "the body part hit has been removed" : "no body part was ever hit");
    if (removed) {
      host.scenes().LoadSceneNow("KillCam");
      host.Frame(kFrame);
      mission().StartGame();
      host.world().Destroy(Object("Enemy"));
      host.Frame(kFrame);
    } else {
      bullet().BulletHitObject = ObjectRef{};
    }
    KillTheLastEnemy();
    EXPECT_FALSE(bullet().AllowLerp);
    EXPECT_FALSE(bullet().IsInvoking("AllowBulletLerp"));
    EXPECT_FALSE(Shown("Hud/Border"));
    EXPECT_FALSE(Shown("LastBulletAnim/Bullet/Trail"));
    EXPECT_FALSE(ControlsBack());
    const double landed = host.clock().time();
    RunUntil([&] { return ControlsBack(); });
    EXPECT_NEAR(host.clock().time() - landed, 1.5, 0.02);
    EXPECT_TRUE(Shown("Player/Pistol/Model"));
    EXPECT_TRUE(gun().reloading);
    EXPECT_EQ(farClip(), 800.0f);
    EXPECT_FALSE(player().invulnerable);
  }
}

// Pause and time-over stand the world still in every phase of the kill
// camera, although the flight writes the time scale every frame, and the
// camera goes on where it stopped once the pause or time-over ends.
enum class Phase { kWaiting, kFlying, kLanded };
enum class Stop { kPauseControl, kTimeOver };
struct HoldCase {
  const char* name;
  Phase phase;
  Stop stop;
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class KillCameraHold : public KillCamera, public ::testing::WithParamInterface<HoldCase> {
 protected:
  void ReachPhase() {
    KillTheLastEnemy();
    switch (GetParam().phase) {
      case Phase::kWaiting:
        Run(0.5);
        ASSERT_TRUE(bullet().IsInvoking("AllowBulletLerp"));
        break;
      case Phase::kFlying:
        RunUntil([&] { return bullet().t > 0.3f; });
        ASSERT_TRUE(bullet().AllowLerp);
        break;
      case Phase::kLanded:
        RunUntil([&] { return Landed(); });
        Run(0.5);
        ASSERT_FALSE(ControlsBack());
        break;
    }
  }
  void StopTheWorld() {
    if (GetParam().stop == Stop::kPauseControl) {
      InputRecord& input = host.Service<InputState>().record;
      input.pausePress = true;
      host.Frame(kFrame);
      input.pausePress = false;
      ASSERT_TRUE(Shown("Dialogs/Pause"));
    } else {
      mission().totaltime = 0.001f;
      host.Frame(kFrame);
      ASSERT_TRUE(Shown("Dialogs/TimeOver"));
    }
  }
  void LetItRun() {
    if (GetParam().stop == Stop::kPauseControl) {
      mission().Resume();
    } else {
      mission().Revive();
    }
  }
};

TEST_P(KillCameraHold, HoldsExactlyZeroUntilResumeOrRevive) {
  ReachPhase();
  StopTheWorld();
  const double stopped = host.clock().time();
  const float t = bullet().t;
  const glm::vec3 at = bullet().transform().position();
  const bool controls = ControlsBack();
  for (float fps : {60.0f, 3.0f}) {
    for (int i = 0; i < int(3 * fps); ++i) {
      host.Frame(1.0f / fps);
      ASSERT_EQ(Scale(), 0.0f) << "frame " << i << " at " << fps << " fps";
    }
  }
  EXPECT_EQ(host.clock().time(), stopped);
  EXPECT_EQ(bullet().t, t);
  EXPECT_EQ(bullet().transform().position(), at);
  EXPECT_EQ(ControlsBack(), controls);

  LetItRun();
  EXPECT_GT(Scale(), 0.0f);
  RunUntil([&] { return ControlsBack(); });
  EXPECT_TRUE(Landed());
  RunUntil([&] { return Scale() == 1.0f; });
  EXPECT_FALSE(host.clock().pauseHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KillCameraHold,
    ::testing::Values(HoldCase{"PauseWhileWaiting", Phase::kWaiting, Stop::kPauseControl},
                      HoldCase{"PauseWhileFlying", Phase::kFlying, Stop::kPauseControl},
                      HoldCase{"PauseAfterLanding", Phase::kLanded, Stop::kPauseControl},
                      HoldCase{"TimeOverWhileWaiting", Phase::kWaiting, Stop::kTimeOver},
                      HoldCase{"TimeOverWhileFlying", Phase::kFlying, Stop::kTimeOver},
                      HoldCase{"TimeOverAfterLanding", Phase::kLanded, Stop::kTimeOver}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ds::testing
