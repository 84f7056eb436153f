/*
 * Steps a test host through fixed 0.01 s frames and checks what the delayed sound, camera shake,
 * fade, far plane and weapon button scripts do to the objects around them. The fixture registers
 * the component types and owns the host, so each test starts with a new world and clock. Objects
 * whose fields must be set before enabling are built inactive, then shown. The clock's time scale
 * tells effects on game time from those on real time: at scale 0 frames still run while game time
 * stands still.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/activate_cam_shake_script.h"
#include "controls/cam_far_controller.h"
#include "controls/controls_types.h"
#include "controls/delay_sound.h"
#include "controls/fading.h"
#include "controls/maintesting_script.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"
#include "platform/platform_types.h"
#include "platform/sdk/camera_shake.h"
#include "platform/ui/image.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

constexpr float kFps = 100.0f;
constexpr float kFrame = 1.0f / kFps;

class SceneUtilities : public ::testing::Test {
 protected:
  SceneUtilities() {
    RegisterPlatformTypes();
    RegisterControlsTypes();
  }

  // Game times at which `clip` started playing over the next `seconds`.
  std::vector<double> PlayTimes(const std::string& clip, double seconds) {
    std::vector<double> times;
    AudioSystem& audio = host.Service<AudioSystem>();
    // Starting at the current play count skips earlier plays, so consecutive calls in one test
    // each report their own stretch.
    std::size_t seen = audio.plays().size();
    for (int frame = 0; frame < static_cast<int>(seconds * kFps); ++frame) {
      host.Frame(kFrame);
      // Drains whatever the frame added, other clips included, so `seen` stays level with the
      // list. Two plays in one frame give two equal times.
      for (; seen < audio.plays().size(); ++seen) {
        if (audio.plays()[seen].clip == clip) times.push_back(host.clock().time());
      }
    }
    return times;
  }

  // The image comes back hidden with its fade time already set; the caller sets the clock first
  // and then shows it, which starts the fade.
  Image& MakeFadingImage(float fadeInTime) {
    GameObject& object = host.world().CreateObject("Fade");
    object.SetActive(false);
    Image& image = object.AddComponent<Image>();
    object.AddComponent<Fading>().fadeInTime = fadeInTime;
    return image;
  }

  Host host{QuietOptions()};
};

TEST_F(SceneUtilities, ADelayedSoundPlaysASecondAfterItsObjectStartsThenEveryFiveSeconds) {
  // Moves time off zero, so a delay counted from the host's start instead of the object's would
  // miss the expected times, here 3.5, 8.5 and 13.5 s.
  host.RunSeconds(2.5, kFps);
  const double created = host.clock().time();
  GameObject& siren = host.world().CreateObject("Siren");
  siren.AddComponent<AudioSource>().clip = "siren";
  siren.AddComponent<delaySound>();

  const std::vector<double> times = PlayTimes("siren", 12.0);
  // Twelve seconds hold the plays at 1, 6 and 11; a fourth would come at 16. The loop below
  // indexes `expected` by this count.
  ASSERT_EQ(times.size(), 3u);
  const double expected[] = {created + 1.0, created + 6.0, created + 11.0};
  for (std::size_t i = 0; i < times.size(); ++i) {
    // The object starts on the frame after it was made.
    EXPECT_NEAR(times[i], expected[i], 2.0 * kFrame) << "play " << i;
  }
}

TEST_F(SceneUtilities, ADelayedSoundStopsWithItsObjectAndHoldsWhileTheGameIsPaused) {
  GameObject& siren = host.world().CreateObject("Siren");
  siren.AddComponent<AudioSource>().clip = "siren";
  siren.AddComponent<delaySound>();
  EXPECT_EQ(PlayTimes("siren", 1.5).size(), 1u);

  host.clock().SetTimeScale(0.0f);
  // The next play is due at 6 s, so a wait on real time would end within these ten seconds.
  EXPECT_TRUE(PlayTimes("siren", 10.0).empty()) << "game time stands still";
  host.clock().SetTimeScale(1.0f);
  host.world().Destroy(siren);
  EXPECT_TRUE(PlayTimes("siren", 10.0).empty());
}

// Each enable shakes once, and only with ShakeCam set.
TEST_F(SceneUtilities, TheCameraShakesWhenTheObjectIsShownOnlyWithShakeCam) {
  struct Case {
    bool shakeCam;
    std::size_t shakes;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shakeCam ? "ShakeCam" : "no ShakeCam");
    auto& shake = host.world().CreateObject("Camera").AddComponent<CameraShake>();
    GameObject& blast = host.world().CreateObject("Blast");
    blast.SetActive(false);
    auto& script = blast.AddComponent<ActivateCamShakeScript>();
    script.ShakeCam = c.shakeCam;
    script.Shake_Magnitude = 2.0f;
    script.Shake_Roughness = 4.0f;
    script.Shake_fadeinTime = 0.1f;
    script.Shake_fadeoutTime = 0.5f;
    script.shakeService = &shake;

    blast.SetActive(true);
    EXPECT_EQ(shake.shakeCount(), c.shakes);
    script.ActivateCamShake();  // called from a scene event
    // No frame has run since the object was shown, so the first shake still counts and this call
    // adds a second.
    EXPECT_EQ(shake.shakeCount(), 2 * c.shakes);
    host.RunSeconds(1.0, kFps);
    EXPECT_EQ(shake.shakeCount(), 0u) << "each shake lasts its fade-in and fade-out";
    blast.SetActive(false);
    blast.SetActive(true);
    EXPECT_EQ(shake.shakeCount(), c.shakes) << "shown again, it shakes again";
    host.RunSeconds(1.0, kFps);
  }
}

// The fade runs on real time, so it clears while the game is paused; the
// object hides on game time.
TEST_F(SceneUtilities, AFadeRunsOnRealTimeEvenWhileTheGameIsPaused) {
  struct Case {
    float timeScale;
    bool hiddenAfterTheFade;
  } cases[] = {{1.0f, true}, {0.0f, false}, {0.5f, false}};
  // The fade takes 2 s. After 2.05 s of frames, game time is 2.05 s at scale 1, which hides the
  // object, but 1.025 s at 0.5 and none at 0, which leave it showing.
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    Image& image = MakeFadingImage(2.0f);
    host.clock().SetTimeScale(c.timeScale);
    image.gameObject().SetActive(true);
    host.RunSeconds(1.0, kFps);
    EXPECT_NEAR(image.color.a, 0.5f, 0.02f) << "half way through the fade";
    host.RunSeconds(1.05, kFps);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(image.gameObject().activeSelf(), !c.hiddenAfterTheFade);

    host.clock().SetTimeScale(1.0f);
    host.RunSeconds(2.1, kFps);
    EXPECT_FALSE(image.gameObject().activeSelf()) << "hidden once game time has caught up";
    host.world().Destroy(image.gameObject());
  }
}

TEST_F(SceneUtilities, ANewFadeTimeCountsFromTheNextShowingAndAShowingStartsTheFadeOver) {
  Image& image = MakeFadingImage(2.0f);
  Fading& fading = *image.gameObject().GetComponent<Fading>();
  image.gameObject().SetActive(true);
  // Set once the fade has begun: after 1 s the 2 s fade is at half alpha, where a 0.5 s one would
  // have ended at 0.
  fading.SetFadeinTime(0.5f);
  host.RunSeconds(1.0, kFps);
  EXPECT_NEAR(image.color.a, 0.5f, 0.02f) << "the running fade keeps its time";

  // Hidden and shown again half way: the earlier hide must not cut the new fade short.
  image.gameObject().SetActive(false);
  // The first fade left alpha near 0.5, the same value as expected below, so it is put back to 1.
  image.color.a = 1.0f;
  image.gameObject().SetActive(true);
  // This showing uses the new 0.5 s: 0.25 s is half of it, and 0.55 s in total is past its end.
  host.RunSeconds(0.25, kFps);
  EXPECT_NEAR(image.color.a, 0.5f, 0.03f);
  EXPECT_TRUE(image.gameObject().activeSelf());
  host.RunSeconds(0.3, kFps);
  EXPECT_EQ(image.color.a, 0.0f);
  EXPECT_FALSE(image.gameObject().activeSelf());
}

TEST_F(SceneUtilities, TheFarControllerBlanksThePlayersViewWhileShownAndGivesItBack) {
  auto& camera = host.world().CreateObject("Camera").AddComponent<Camera>();
  camera.farClipPlane = 800.0f;
  GameObject& cutaway = host.world().CreateObject("Cutaway");
  cutaway.AddComponent<CamFarController>().MainFPSCam = &camera;
  // The far plane is taken over on the object's first frame, so one must run before the check.
  // Hiding then restores 800 without another frame.
  host.Frame(kFrame);
  EXPECT_EQ(camera.farClipPlane, 1.0f);
  cutaway.SetActive(false);
  EXPECT_EQ(camera.farClipPlane, 800.0f);

  // One hidden before its first frame never took the camera's value.
  GameObject& early = host.world().CreateObject("Early");
  early.AddComponent<CamFarController>().MainFPSCam = &camera;
  early.SetActive(false);
  EXPECT_EQ(camera.farClipPlane, 800.0f);
}

// The player sits above the main camera in the hierarchy and the weapons below it. The button is
// given no reference, so its first frame has to fill PlayerComponent.
TEST_F(SceneUtilities, TheTestButtonGivesThePlayerFoundThroughTheMainCameraEveryWeapon) {
  GameObject& player = host.world().CreateObject("Player");
  player.SetTag("Player");
  auto& fpsPlayer = player.AddComponent<FPSPlayer>();
  GameObject& eye = host.world().CreateObject("Camera", &player);
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.AddComponent<CameraController>();
  GameObject& weapons = host.world().CreateObject("Weapons", &eye);
  auto& set = weapons.AddComponent<WeaponSet>();
  auto& rifle = host.world().CreateObject("Rifle", &weapons).AddComponent<WeaponBehaviour>();
  rifle.haveWeapon = false;
  rifle.ammo = 0;
  rifle.maxAmmo = 90;
  set.weaponOrder.push_back(&rifle);
  auto& button = host.world().CreateObject("TestButton").AddComponent<MaintestingScript>();
  host.Frame(kFrame);
  ASSERT_EQ(button.PlayerComponent.Get(), &fpsPlayer);

  button.AllWeapons();
  EXPECT_TRUE(rifle.haveWeapon);
  EXPECT_EQ(rifle.ammo, 90);
}

}  // namespace
}  // namespace ds::testing
