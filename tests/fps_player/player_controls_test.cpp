/*
 * Exercises the player's controls end to end: a test writes an InputRecord, runs frames, and looks
 * at what reached the mission hooks, the FPSPlayer, the used objects or the cameras. ControlsRig
 * serves the pause, bullet time, zoom and use controls, with a player whose camera looks at boxes
 * placed ahead of it. CameraRig serves the switch between first and third person. Most tables
 * build a fresh rig per case, because holds, toggles and death carry over from frame to frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/engine/ref.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"
#include "tests/fps_player/player_body.h"
#include "tests/fps_player/player_rig.h"

namespace ds::testing {
namespace {

// Something the use control can reach: counts its uses and keeps the user.
class UseCounter : public Component {
 public:
  static constexpr std::string_view kTypeName = "UseCounter";
  // The use control reaches the method through this named operation. Use takes the user here and
  // nothing in BrokenUse, and both forms have to be callable.
  static void Describe(TypeBuilder<UseCounter>& t) { t.Op("Use", &UseCounter::Use); }
  void Use(GameObject* user) {
    ++uses;
    this->user = user;
  }
  int uses = 0;
  GameObject* user = nullptr;
};

// A "Use" that reads a reference nobody set.
class BrokenUse : public Component {
 public:
  static constexpr std::string_view kTypeName = "BrokenUse";
  static void Describe(TypeBuilder<BrokenUse>& t) {
    // The field's name matters: the log line expected for the unset reference quotes it as 'door'.
    t.Field("door", &BrokenUse::door).Op("Use", &BrokenUse::Use);
  }
  void Use() { door->SetActive(false); }
  ObjectRef door;
};

// The player standing at the origin on its own layer, its main camera at eye
// height looking along +z.
struct ControlsRig {
  // This runs after all the members below are built, so the FPSPlayer is on the object before its
  // body and walker are added.
  ControlsRig() {
    mission.Install(host.Service<MissionHooks>());
    AddPlayerBody(playerObj, glm::vec3(0.0f));
    cameraObj.SetTag("MainCamera");
    // The body's centre is at y = 1, so 0.6 above it puts the eye at 1.6, the height at which
    // Thing places its boxes.
    cameraObj.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    camera.fieldOfView = 60.0f;
  }

  // One frame with the given controls, released again afterwards as the
  // bridge's press flags would be.
  void Frame(const std::function<void(InputRecord&)>& press) {
    // The whole record is reset after the frame, holds included, so a control that must stay held
    // is written to the record directly and run with the host's own frames.
    press(input);
    host.Frame(1.0f / 60.0f);
    input = InputRecord{};
  }

  // The box is 0.5 deep and centred at `ahead`, so its near face is 0.25 closer: a thing at 2.0
  // begins at 1.75.
  UseCounter& Thing(const char* name, float ahead, const char* tag = "Usable") {
    BoxCollider& box = AddBox(host.world(), name, {0.0f, 1.6f, ahead}, glm::vec3(0.5f));
    box.gameObject().SetTag(tag);
    return box.gameObject().AddComponent<UseCounter>();
  }

  // The references below are bound from the host and from each other in this order, so the host
  // has to stay first and the player object ahead of its camera.
  Host host{QuietOptions()};
  MissionRecord mission;
  InputRecord& input = host.Service<InputState>().record;
  GameObject& playerObj = host.world().CreateObject("Player");
  GameObject& cameraObj = host.world().CreateObject("Camera", &playerObj);
  Camera& camera = cameraObj.AddComponent<Camera>();
  FPSPlayer& player = AddPlayer(playerObj);
};

TEST(PlayerControls, PauseAndMainMenuAskTheMissionOncePerFrameUnlessTheSceneIsReloading) {
  struct Case {
    const char* name;
    bool pause, menu, dead, restarting;
    int requests;
  };
  for (const Case& c : {Case{"pause", true, false, false, false, 1},
                        Case{"main menu", false, true, false, false, 1},
                        Case{"both in one frame", true, true, false, false, 1},
                        Case{"dead: the mission still decides", true, false, true, false, 1},
                        Case{"reloading", true, true, false, true, 0}}) {
    SCOPED_TRACE(c.name);
    ControlsRig rig;
    if (c.dead) rig.player.ApplyDamage(500.0f);
    rig.player.restarting = c.restarting;
    rig.Frame([&](InputRecord& r) {
      r.pausePress = c.pause;
      r.menuPress = c.menu;
    });
    // Frames without any press must not raise the count again.
    rig.host.RunFrames(3);
    EXPECT_EQ(rig.mission.pauseRequests, c.requests);
  }
}

TEST(PlayerControls, TheBulletTimeControlStartsTheConfiguredBulletTimeOnlyWhenThePlayerCanAct) {
  struct Case {
    const char* name;
    bool allowed, dead, restarting;
    float timeScale;
    bool starts;
  };
  for (const Case& c : {Case{"playing", true, false, false, 1.0f, true},
                        Case{"not allowed", false, false, false, 1.0f, false},
                        Case{"dead", true, true, false, 1.0f, false},
                        Case{"reloading", true, false, true, 1.0f, false},
                        Case{"paused", true, false, false, 0.0f, false}}) {
    SCOPED_TRACE(c.name);
    ControlsRig rig;
    Host& host = rig.host;
    FPSPlayer& player = rig.player;
    player.allowBulletTime = c.allowed;
    player.bulletTimeDuration = 1.5f;
    if (c.dead) player.ApplyDamage(500.0f);
    player.restarting = c.restarting;
    host.clock().SetTimeScale(c.timeScale);
    rig.Frame([](InputRecord& r) { r.bulletTimePress = true; });
    EXPECT_EQ(player.bulletTimeActive(), c.starts);
    if (!c.starts) continue;

    const double started = host.clock().time();
    // The limit of 600 frames, 10 seconds at 60 per second, makes a bullet time that never ends
    // fail the check below instead of hanging the test.
    for (int i = 0; i < 600 && player.bulletTimeActive(); ++i) host.Frame(1.0f / 60.0f);
    EXPECT_NEAR(host.clock().time() - started, 1.5, 0.12) << "bulletTimeDuration of game time";
  }
}

TEST(PlayerControls, ZoomIsAFlagWhileHeldAndLeavesTheFieldOfViewToTheWeapon) {
  ControlsRig rig;
  Host& host = rig.host;
  FPSPlayer& player = rig.player;
  Camera& camera = rig.camera;
  host.Service<InputState>().record.zoomHold = true;
  host.RunFrames(2);
  EXPECT_TRUE(player.zoomed());
  EXPECT_EQ(camera.fieldOfView, 60.0f);

  player.restarting = true;
  host.RunFrames(1);
  EXPECT_FALSE(player.zoomed()) << "the reload drops the aim";
  player.restarting = false;
  player.ApplyDamage(500.0f);
  host.RunFrames(1);
  EXPECT_FALSE(player.zoomed()) << "the dead do not aim";

  // The control was never released, so restoring the hit points alone is enough to bring the aim
  // back.
  player.hitPoints = 100.0f;
  host.RunFrames(1);
  EXPECT_TRUE(player.zoomed());
  player.gameObject().SetActive(false);
  // No frame runs between hiding the player and this check, so the answer has to change at once
  // and not at the next update.
  EXPECT_FALSE(player.zoomed()) << "hidden, still held";
  player.gameObject().SetActive(true);
  host.Service<InputState>().record.zoomHold = false;
  host.RunFrames(1);
  EXPECT_FALSE(player.zoomed());
}

TEST(PlayerControls, UseReachesOnlyTheNearestUsableObjectInFrontWithinReach) {
  struct Case {
    const char* name;
    float ahead;
    const char* tag;
    float blockerAhead;  // 0: nothing in between
    int uses;
  };
  for (const Case& c :
       {Case{"in reach", 2.0f, "Usable", 0.0f, 1}, Case{"beyond reach", 3.5f, "Usable", 0.0f, 0},
        Case{"not usable", 2.0f, "Untagged", 0.0f, 0},
        Case{"behind a wall", 2.2f, "Usable", 1.2f, 0}}) {
    SCOPED_TRACE(c.name);
    ControlsRig rig;
    rig.player.useReach = 2.5f;
    UseCounter& thing = rig.Thing("Thing", c.ahead, c.tag);
    if (c.blockerAhead > 0.0f) {
      // The thing at 2.2 begins at 1.95, within the reach of 2.5, so only the wall, whose near
      // face is at 1.1, can keep it from being used.
      AddBox(rig.host.world(), "Wall", {0.0f, 1.6f, c.blockerAhead}, glm::vec3(2.0f, 2.0f, 0.2f));
    }
    rig.input.useHold = true;
    // Held for three frames, the control still counts as one use.
    rig.host.RunFrames(3);
    EXPECT_EQ(thing.uses, c.uses);
  }
}

TEST(PlayerControls, OneHoldUsesOnceEvenWhenReachedWhileHeld) {
  ControlsRig rig;
  Host& host = rig.host;
  GameObject& playerObj = rig.playerObj;
  UseCounter& arrow = rig.Thing("Arrow", 4.0f);
  InputRecord& record = rig.input;
  record.useHold = true;
  host.RunFrames(2);
  EXPECT_EQ(arrow.uses, 0);

  // The arrow's near face is at 3.75, so the distance drops from 3.75 to 1.75. The hold has used
  // nothing so far and is still good for one use.
  playerObj.transform().SetPosition({0.0f, 1.0f, 2.0f});  // walked up, still holding
  host.RunFrames(5);
  EXPECT_EQ(arrow.uses, 1);
  EXPECT_EQ(arrow.user, &playerObj);

  record.useHold = false;
  // A frame has to see the control released before the next hold can count as a new press.
  host.RunFrames(1);
  record.useHold = true;
  host.RunFrames(1);
  EXPECT_EQ(arrow.uses, 2) << "a new press";

  record = InputRecord{};
  host.clock().SetTimeScale(0.0f);
  record.useHold = true;
  host.RunFrames(2);
  EXPECT_EQ(arrow.uses, 2) << "nothing is used while paused";
}

TEST(PlayerControls, AMissingReferenceInAUseIsLoggedAgainstTheUsedComponent) {
  ControlsRig rig;
  GameObject& door = rig.host.world().CreateObject("Door");
  door.AddComponent<BrokenUse>();
  BoxCollider& box = door.AddComponent<BoxCollider>();
  box.size = glm::vec3(0.5f);
  door.transform().SetPosition({0.0f, 1.6f, 1.5f});
  door.SetTag("Usable");
  // Added after BrokenUse, this shows that a failing Use does not end the round through the
  // object's components.
  UseCounter& also = door.AddComponent<UseCounter>();
  rig.input.useHold = true;
  // Pressed in the same frame as the failing use, so that its effect shows whether the rest of the
  // player's controls still ran.
  rig.input.bulletTimePress = true;
  rig.host.RunFrames(1);
  EXPECT_TRUE(rig.host.log().Contains("BrokenUse Use: 'door' was never set"));
  EXPECT_EQ(also.uses, 1) << "the object's other components are still used";
  EXPECT_TRUE(rig.player.bulletTimeActive()) << "the player's frame goes on";
}

struct CameraRig {
  CameraRig() {
    cameraObj.SetTag("MainCamera");
    cameraObj.AddComponent<Camera>();
    outside.AddComponent<Camera>();
  }

  CameraController& AddController(bool hold, bool withOutside = true) {
    // The fields are set while the object is off, so the controller first wakes with its mode and
    // outside camera in place.
    cameraObj.SetActive(false);
    auto& controller = cameraObj.AddComponent<CameraController>();
    controller.holdForThirdPerson = hold;
    if (withOutside) controller.thirdPersonCamera = &outside;
    cameraObj.SetActive(true);
    return controller;
  }

  Host host{QuietOptions()};
  GameObject& playerObj = host.world().CreateObject("Player");
  GameObject& cameraObj = host.world().CreateObject("Camera", &playerObj);
  GameObject& outside = host.world().CreateObject("ThirdPersonCamera", &playerObj);
};

TEST(CameraToggle, TheControlSwitchesToTheThirdPersonCameraWhileHeldOrPerPress) {
  struct Step {
    bool hold, down;
    bool thirdPerson;
  };
  struct Case {
    const char* name;
    bool holdMode;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"hold", true, {{true, true, true}, {true, false, true}, {false, false, false}}},
      {"a tap is not a hold", true, {{false, true, false}}},
      {"press",
       false,
       {{true, true, true}, {true, false, true}, {false, false, true}, {false, true, false}}},
  };
  // Steps run in order on one rig and build on each other. In hold mode the view follows `hold`
  // and a lone `down` does nothing; in press mode each `down` flips it and `hold` is ignored,
  // which gives third, third, third, first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraRig fresh;
    CameraController& controller = fresh.AddController(c.holdMode);
    EXPECT_FALSE(fresh.outside.activeSelf()) << "missions start in first person";
    InputRecord& record = fresh.host.Service<InputState>().record;
    for (const Step& s : c.steps) {
      record.toggleCameraHold = s.hold;
      record.toggleCameraDown = s.down;
      fresh.host.Frame(1.0f / 60.0f);
      EXPECT_EQ(controller.thirdPerson(), s.thirdPerson);
      EXPECT_EQ(fresh.outside.activeSelf(), s.thirdPerson);
      EXPECT_EQ(Camera::Main(fresh.host.world()), fresh.cameraObj.GetComponent<Camera>())
          << "aiming stays with the first-person camera";
    }
  }
}

TEST(CameraToggle, WithoutAThirdPersonCameraOrWhenSwitchedOffTheViewStaysInFirstPerson) {
  CameraRig rig;
  CameraController& bare = rig.AddController(false, false);
  rig.host.Service<InputState>().record.toggleCameraDown = true;
  rig.host.RunFrames(1);
  EXPECT_FALSE(bare.thirdPerson());

  bare.thirdPersonCamera = &rig.outside;
  // toggleCameraDown is still set, so this frame counts as another press. It has to lead to third
  // person, which also shows that the press made without a camera did not flip the state unseen.
  rig.host.RunFrames(1);
  ASSERT_TRUE(bare.thirdPerson());
  bare.SetEnabled(false);
  // Switching the controller off has to restore first person directly, as no frame runs in
  // between.
  EXPECT_FALSE(bare.thirdPerson());
  EXPECT_FALSE(rig.outside.activeSelf());
}

}  // namespace
}  // namespace ds::testing
