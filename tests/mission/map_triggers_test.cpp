// The map triggers inside the fixture mission ("GamePlay", level 0: three
// kills, reward 500), for what the trigger scenarios cannot reach cheaply:
// other bodies than the player, pauses in the middle of a wait, the planting
// bar, a shake after a delay and a respawner whose copy goes at once.
#include <glm/gtc/quaternion.hpp>

#include "combat/location_damage.h"
#include "core/cash.h"
#include "mission/death_on_collide.h"
#include "mission/edge_climb_trigger_activate.h"
#include "mission/map_trigger.h"
#include "mission/object_respawn.h"
#include "platform/engine/template_library.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/physics/collider.h"
#include "platform/sdk/camera_shake.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/mission/mission_fixture.h"

namespace ds::testing {
namespace {

class MapTriggers : public MissionTest {
 protected:
  // A 2 m trigger box 10 m to the player's left, with `T` on it, live.
  template <class T>
  T& Volume(const std::string& name) {
    GameObject& object = host.world().CreateObject(name);
    object.transform().SetPosition({-10.0f, 1.0f, 0.0f});
    auto& box = object.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = glm::vec3(2.0f);
    return object.AddComponent<T>();
  }

  // Another body: a box that is not the player.
  Collider& Stranger() { return host.world().CreateObject("Crate").AddComponent<BoxCollider>(); }
  Collider& PlayerBody() { return *Object("Player").GetComponent<CapsuleCollider>(); }

  void PlayerTo(float x) {
    Object("Player").transform().SetPosition({x, 1.0f, 0.0f});
    RunSeconds(0.05);
  }

  GamePlay& StartLevel0() {
    GamePlay& mission = Start(1, 0);
    mission.StartGame();
    mission.StartAnim_SkipBtn();
    return mission;
  }

  static void KillAll(GamePlay& mission) {
    for (int i = 0; i < 3; ++i) mission.UpdateKills();
  }
};

// Reached early the exit only reminds; it stays disarmed until something
// leaves, whoever it is, and its wait for the completion is game time.
TEST_F(MapTriggers, AnExitWaitsForTheKillsIsReArmedByAnyBodyAndWaitsInGameTime) {
  GamePlay& mission = StartLevel0();
  GameObject& reminder = host.world().CreateObject("Reminder");
  reminder.SetActive(false);
  auto& exit = Volume<MapTrigger>("Exit");
  exit.killAllEnemiesDialog = &reminder;
  RunSeconds(0.05);

  mission.UpdateKills();
  mission.UpdateKills();  // two of three
  exit.OnTriggerEnter(PlayerBody());
  EXPECT_TRUE(reminder.activeSelf());
  EXPECT_FALSE(exit.temp);
  RunSeconds(1.6);
  EXPECT_FALSE(reminder.activeSelf()) << "the reminder shows for 1.5 s";

  mission.UpdateKills();
  exit.OnTriggerEnter(PlayerBody());
  RunSeconds(2.0);
  EXPECT_FALSE(Shown("Dialogs/LevelComplete")) << "still disarmed: nothing left it";

  exit.OnTriggerEnter(Stranger());
  EXPECT_FALSE(exit.temp) << "only the player disarms it";
  exit.OnTriggerExit(Stranger());
  EXPECT_TRUE(exit.temp) << "any body leaving arms it again";

  exit.OnTriggerEnter(PlayerBody());
  RunSeconds(1.0);
  mission.Pause();
  RunSeconds(3.0);
  EXPECT_FALSE(Shown("Dialogs/LevelComplete")) << "the pause holds the wait";
  mission.Resume();
  RunSeconds(0.4);
  EXPECT_FALSE(Shown("Dialogs/LevelComplete"));
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("Dialogs/LevelComplete"));
  EXPECT_FALSE(reminder.activeSelf());
}

// Every entry with all enemies dead hands out five grenades, into the save
// and the hand; the level is paid once however often it completes.
TEST_F(MapTriggers, AGrenadeExitEnteredTwiceHandsOutTwiceAndPaysOnce) {
  Write(keys::TotalGrenade, 1);
  GamePlay& mission = StartLevel0();
  auto& supply = Volume<MapTrigger>("Supply");
  supply.isGrenade = true;
  RunSeconds(0.05);
  KillAll(mission);

  supply.OnTriggerEnter(PlayerBody());
  supply.OnTriggerExit(PlayerBody());
  supply.OnTriggerEnter(PlayerBody());
  EXPECT_EQ(Read(keys::TotalGrenade), 11);
  EXPECT_EQ(Component<WeaponBehaviour>("Player/Grenades").ammo, 11);
  EXPECT_EQ(Component<Text>("Hud/Grenades").text, "11");
  EXPECT_TRUE(Logged("'Supply' MapTrigger OnTriggerEnter: 'Supply' has no AudioSource"));
  RunSeconds(2.0);
  EXPECT_TRUE(Shown("Dialogs/LevelComplete"));
  EXPECT_EQ(Cash::Of(host.store()), 500);
}

// The bar fills at 20 a second while the player stands inside, holds while
// they are away, and reports full once.
TEST_F(MapTriggers, ThePlantingBarFillsInFiveSecondsOfStayingAndReportsOnce) {
  StartLevel0();
  auto& bar = host.world().CreateObject("Bar").AddComponent<Slider>();
  bar.maxValue = 100.0f;
  auto& plant = Volume<MapTrigger>("Bomb");
  plant.SimpleTrigger = true;
  plant.isSlider = true;
  plant.plantingSlider = &bar;
  int full = 0;
  plant.OnSliderComplete.AddListener([&] { ++full; });

  PlayerTo(-10.0f);
  RunSeconds(2.5);
  EXPECT_NEAR(bar.value, 50.0f, 2.0f);
  PlayerTo(0.0f);
  RunSeconds(3.0);
  EXPECT_NEAR(bar.value, 50.0f, 2.0f) << "away, the bar holds";
  PlayerTo(-10.0f);
  RunSeconds(2.4);
  EXPECT_EQ(full, 0);
  RunSeconds(0.2);
  EXPECT_EQ(full, 1);
  EXPECT_FALSE(plant.isSlider);
  RunSeconds(3.0);
  EXPECT_EQ(full, 1);
}

// The delayed event runs after its wait, then the camera shakes once when
// the trigger shakes at all.
TEST_F(MapTriggers, ADelayedEventShakesTheCameraAfterItsWaitOnlyWhenAskedTo) {
  for (bool shakes : {true, false}) {
    SCOPED_TRACE(shakes ? "ShakeCam" : "no ShakeCam");
    StartLevel0();
    auto& camera = Object("Player/Camera").AddComponent<CameraShake>();
    auto& plate = Volume<MapTrigger>("Plate");
    plate.ShakeCam = shakes;
    plate.Shake_Magnitude = 2.0f;
    plate.Shake_Roughness = 5.0f;
    plate.Shake_fadeinTime = 0.5f;
    plate.Shake_fadeoutTime = 1.0f;
    plate.cameraShakeService = &camera;
    int raised = 0;
    plate.DelayTrigger.AddListener([&] { ++raised; });

    plate.TriggerDelay(2.0f);
    RunSeconds(1.9);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(camera.shakeCount(), 0u);
    RunSeconds(0.2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(camera.shakeCount(), shakes ? 1u : 0u);
    RunSeconds(1.6);
    EXPECT_EQ(camera.shakeCount(), 0u) << "fade-in and fade-out, then still";
  }
}

// Only a character's body part fails the mission: the player's own capsule
// and a crate pass through.
TEST_F(MapTriggers, ADeathVolumeFailsTheMissionForACharactersBodyOnly) {
  TypeRegistry::Global().Add<LocationDamage>();
  StartLevel0();
  auto& pit = Volume<DeathOnCollide>("Pit");
  RunSeconds(0.05);
  pit.OnTriggerEnter(PlayerBody());
  pit.OnTriggerEnter(Stranger());
  EXPECT_FALSE(Shown("Dialogs/LevelFailed"));

  GameObject& arm = host.world().CreateObject("Arm");
  arm.AddComponent<LocationDamage>();
  pit.OnTriggerEnter(arm.AddComponent<BoxCollider>());
  EXPECT_TRUE(Shown("Dialogs/LevelFailed"));
}

TEST_F(MapTriggers, AnyBodyEnteringArmsTheNextTrigger) {
  StartLevel0();
  GameObject& next = host.world().CreateObject("Ledge");
  auto& ledge = next.AddComponent<BoxCollider>();
  ledge.isTrigger = true;
  ledge.SetEnabled(false);
  auto& edge = Volume<EdgeClimbTriggerActivate>("Edge");
  edge.triggerToActivate = &next;
  edge.OnTriggerEnter(Stranger());
  EXPECT_TRUE(ledge.enabled());
}

// A copy that goes the moment it is made: one new copy a frame, never a pile.
struct GoesAtOnce : Component {
  static constexpr std::string_view kTypeName = "GoesAtOnce";
  static void Describe(TypeBuilder<GoesAtOnce>&) {}
  void OnCreated() override {
    ++made;
    host().world().Destroy(gameObject());
  }
  static inline int made = 0;
};

TEST_F(MapTriggers, ARespawnerWhoseCopyGoesAtOnceMakesOneCopyAFrame) {
  TypeRegistry::Global().Add<GoesAtOnce>();
  content.Write("templates/Flicker.yaml", "object:\n  name: Flicker\n  components: [GoesAtOnce]\n");
  StartLevel0();
  GameObject& spot = host.world().CreateObject("Spot");
  spot.transform().SetPosition({3.0f, 0.0f, 4.0f});
  auto& respawn = spot.AddComponent<ObjectRespawn>();
  std::vector<LoadError> errors;
  respawn.PrefebObj = TemplateRef{"Flicker", host.scenes().templates().Find("Flicker", errors)};
  GoesAtOnce::made = 0;
  for (int frame = 0; frame < 10; ++frame) {
    host.Frame(kFrame);
    EXPECT_LE(spot.childCount(), 1u);
  }
  EXPECT_EQ(GoesAtOnce::made, 10);
}

TEST_F(MapTriggers, ARespawnerWithoutATemplateSaysSoOnce) {
  StartLevel0();
  host.world().CreateObject("Spot").AddComponent<ObjectRespawn>();
  RunSeconds(0.5);
  int lines = 0;
  for (const std::string& line : host.log().Lines()) {
    if (line.find("ObjectRespawn has no PrefebObj") != std::string::npos) ++lines;
  }
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace ds::testing
