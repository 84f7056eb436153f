#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/game_types.h"
#include "controls/input_control.h"
#include "platform/app/keyboard.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/fps/touch_input.h"
#include "platform/render/ui_layout.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/text.h"
#include "platform/window/game_window.h"
#include "platform/window/play_game.h"
#include "platform/window/play_loop.h"
#include "tests/window/sdl_events.h"

namespace ds {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game in a hidden window with a fresh save, on the consent screen,
// played only through SDL events pushed into its queue.
class DeviceInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  DeviceInputTest() {
    host_.SetStore(PersistentStore::InMemory(host_.log()));
    EXPECT_TRUE(host_.scenes().LoadSceneNow(0));
    AddPlayLayers(loop_, host_, window_);
  }

  World& world() { return host_.world(); }
  const std::string& scene() { return host_.scenes().activeSceneName(); }
  GameObject* Shown(std::string_view path) {
    GameObject* object = world().FindByPath(path);
    return object && object->activeInHierarchy() ? object : nullptr;
  }

  void Frames(int frames, float seconds = kFrame) {
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(loop_.Step(seconds));
  }
  // Frames until `done`, at most `seconds` of them; long steps for waits.
  bool Until(const std::function<bool()>& done, float seconds, float step = kFrame) {
    for (float t = 0.0f; t < seconds; t += step) {
      if (done()) return true;
      if (!loop_.Step(step)) return false;
    }
    return done();
  }

  // The centre of the object on the screen, in the window's event units.
  glm::ivec2 PointOn(const GameObject& object) {
    const std::optional<ScreenRect> rect = UiRect(object, loop_.View().canvas);
    EXPECT_TRUE(rect) << object.name() << " has no place on the screen";
    const glm::vec2 pixels = rect ? rect->center() : glm::vec2(0.0f);
    const glm::vec2 perPixel = glm::vec2(window_.pointSize()) / glm::vec2(window_.pixelSize());
    return glm::ivec2(glm::round(pixels * perPixel));
  }

  void Click(glm::ivec2 at) {
    testing::PushClick(at);
    Frames(1);
  }
  // Clicks the first of the buttons that is shown; false when none is.
  bool ClickFirst(std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) {
      if (GameObject* button = Shown(path)) {
        Click(PointOn(*button));
        return true;
      }
    }
    return false;
  }
  void PushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  void PushMouseMotion(glm::ivec2 by) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = by.x;
    event.motion.yrel = by.y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  void PushFinger(Uint32 type, SDL_FingerID finger, glm::vec2 pixels) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = pixels.x / static_cast<float>(window_.pixelSize().x);
    event.tfinger.y = pixels.y / static_cast<float>(window_.pixelSize().y);
    event.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  glm::vec2 CentreOf(std::string_view path) {
    GameObject* object = Shown(path);
    EXPECT_TRUE(object) << path;
    const std::optional<ScreenRect> rect =
        object ? UiRect(*object, loop_.View().canvas) : std::nullopt;
    return rect ? rect->center() : glm::vec2(0.0f);
  }

  // Consent, main menu, armory, chapter 1 level 0's start button, its intro:
  // every step a click where a player would click.
  void IntoFirstMission() {
    ASSERT_EQ(scene(), "Consent");
    ASSERT_TRUE(ClickFirst({"Privacy/Accept"}));
    ASSERT_TRUE(Until([&] { return scene() == "MainMenu"; }, 2.0f));
    Frames(2);
    ASSERT_TRUE(ClickFirst({"Canvas/Play"}));
    ASSERT_TRUE(Until([&] { return scene() == "Inventory"; }, 2.0f));
    Frames(2);
    ASSERT_TRUE(ClickFirst({"Upgrades/Select"}));
    Frames(1);
    ASSERT_TRUE(ClickFirst({"Upgrades/UpgradeOffer/Continue", "Upgrades/Continue", "Canvas/Play"}));
    ASSERT_TRUE(Until([&] { return scene() == "LevelSelection 1"; }, 2.0f));
    Frames(2);
    ASSERT_TRUE(ClickFirst({"Canvas/Chapters/Chapter1"}));
    Frames(1);
    ASSERT_TRUE(ClickFirst({"Canvas/Levels/Level0"}));
    Frames(1);
    ASSERT_TRUE(ClickFirst({"Canvas/Levels/Continue"}));
    ASSERT_TRUE(Until([&] { return Shown("Dialogs/Objective/Start") != nullptr; }, 10.0f, 0.1f))
        << "on " << scene();
    ASSERT_EQ(scene(), "GamePlay");
    ASSERT_TRUE(ClickFirst({"Dialogs/Objective/Start"}));
    // The level's intro hides the controls for a few seconds.
    ASSERT_TRUE(Until([&] { return Shown("Hud/Controls/Fire") != nullptr; }, 8.0f, 0.1f));
    Frames(2);
  }

  Host host_{HostOptions{.seed = 1, .contentDir = DS_CONTENT_DIR}};
  GameWindow window_{WindowOptions{.width = 960, .height = 540, .hidden = true, .vsync = false}};
  PlayLoop loop_{host_, window_};
};

// The yaw and pitch of a direction, in degrees, as the look controller counts.
glm::vec2 Angles(glm::vec3 direction) {
  const glm::vec3 d = glm::normalize(direction);
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::asin(d.y))};
}

TEST_F(DeviceInputTest, ClicksIntoAMissionThenWalksTurnsAndHitsAnEnemy) {
  IntoFirstMission();
  if (HasFatalFailure()) return;
  GameObject* player = world().FindByPath("Player");
  ASSERT_NE(player, nullptr);

  const glm::vec3 start = player->transform().position();
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
  Frames(30);
  PushKey(SDL_KEYUP, SDL_SCANCODE_W);
  Frames(2);
  EXPECT_GT(glm::distance(player->transform().position(), start), 0.5f) << "W walks";

  // A click into the view, off every button, takes the mouse for looking.
  const Camera* camera = Camera::Main(world());
  ASSERT_NE(camera, nullptr);
  Click(window_.pointSize() / 2);
  const glm::vec2 before = Angles(camera->transform().forward());
  PushMouseMotion({80, 0});
  Frames(1);
  const glm::vec2 after = Angles(camera->transform().forward());
  // 80 pixels at the settings' default sensitivity of 0.5.
  EXPECT_NEAR(after.x - before.x, 80 * 0.25f * 0.5f, 0.5f) << "moving the mouse right turns right";

  // Aim at a guard's head, as a player does with the mouse, and fire.
  const GameObject* head = world().FindByPath("Levels/Level0/Guard3/Model/Hips/Spine/Head");
  ASSERT_NE(head, nullptr);
  const float degreesPerPixel = 0.25f * 0.5f;
  for (int round = 0; round < 6; ++round) {
    const glm::vec2 now = Angles(camera->transform().forward());
    const glm::vec2 want = Angles(head->transform().position() - camera->transform().position());
    float yaw = std::remainder(want.x - now.x, 360.0f);
    const glm::ivec2 move(glm::round(glm::vec2(yaw, -(want.y - now.y)) / degreesPerPixel));
    if (move == glm::ivec2(0)) break;
    PushMouseMotion(move);
    Frames(1);
  }
  const Text* kills = world().FindByPath("Hud/Kills")->GetComponent<Text>();
  ASSERT_NE(kills, nullptr);
  const std::string killsBefore = kills->text;
  testing::PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, window_.pointSize() / 2);
  const bool hit = Until([&] { return kills->text != killsBefore; }, 1.5f);
  testing::PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, window_.pointSize() / 2);
  Frames(1);
  EXPECT_TRUE(hit) << "the kills still read " << kills->text;
  EXPECT_EQ(kills->text, "1 / 3");
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "the mouse is still held for looking";

  // A dialog with buttons that shows while the game runs lets the mouse go.
  GameObject* complete = world().FindByPath("Dialogs/LevelComplete");
  ASSERT_NE(complete, nullptr);
  complete->SetActive(true);
  Frames(1);
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  complete->SetActive(false);
  Click(window_.pointSize() / 2);
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "a click into the view takes it again";

  // Escape pauses the mission and lets the mouse go for the pause dialog.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  Frames(1);
  PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  Frames(1);
  EXPECT_EQ(host_.clock().timeScale(), 0.0f);
  EXPECT_NE(Shown("Dialogs/Pause"), nullptr);
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
}

TEST_F(DeviceInputTest, AFingerHoldsTheMoveStickAndARigButton) {
  IntoFirstMission();
  if (HasFatalFailure()) return;
  TouchInput& touch = host_.Service<TouchInput>();
  ASSERT_TRUE(touch.RigActive());
  GameObject* player = world().FindByPath("Player");
  const glm::vec3 start = player->transform().position();

  // Half a radius up from the stick's centre pushes it half way forward.
  const glm::vec2 stick = CentreOf("Hud/Controls/MoveStick");
  const float radius = UiRect(*Shown("Hud/Controls/MoveStick"), loop_.View().canvas)->size().y / 2;
  PushFinger(SDL_FINGERDOWN, 7, stick);
  PushFinger(SDL_FINGERMOTION, 7, stick - glm::vec2(0.0f, radius * 0.9f));
  Frames(30);
  EXPECT_TRUE(touch.IsStickPressed("Joystick Move"));
  EXPECT_NEAR(touch.GetAxis("Joystick Move Y"), 0.9f, 0.02f);
  EXPECT_NEAR(touch.GetAxis("Joystick Move X"), 0.0f, 0.02f);
  EXPECT_GT(glm::distance(player->transform().position(), start), 0.5f) << "the stick walks";

  // A second finger on the fire button, while the first still walks.
  PushFinger(SDL_FINGERDOWN, 8, CentreOf("Hud/Controls/Fire"));
  Frames(1);
  EXPECT_TRUE(touch.GetButton("Fire"));
  PushFinger(SDL_FINGERUP, 8, CentreOf("Hud/Controls/Fire"));
  PushFinger(SDL_FINGERUP, 7, stick);
  Frames(1);
  EXPECT_FALSE(touch.GetButton("Fire"));
  EXPECT_FALSE(touch.IsStickPressed("Joystick Move"));
  EXPECT_EQ(touch.GetAxis("Joystick Move Y"), 0.0f);

  // A tap on the auto-fire button switches auto-fire on and shows it; a
  // second tap switches it off.
  const InputControl* bridge = player->GetComponent<InputControl>();
  ASSERT_NE(bridge, nullptr);
  ASSERT_FALSE(bridge->AutoFire);
  for (const bool on : {true, false}) {
    const glm::vec2 autoButton = CentreOf("Hud/Controls/Auto");
    PushFinger(SDL_FINGERDOWN, 10, autoButton);
    Frames(2);
    PushFinger(SDL_FINGERUP, 10, autoButton);
    Frames(1);
    EXPECT_EQ(bridge->AutoFire, on);
    EXPECT_EQ(Shown("Hud/Controls/AutoOn") != nullptr, on);
    EXPECT_EQ(Shown("Hud/Controls/AutoOff") != nullptr, !on);
  }

  // A finger pushed right on the look stick turns the view right.
  const Camera* camera = Camera::Main(world());
  ASSERT_NE(camera, nullptr);
  const float yaw = Angles(camera->transform().forward()).x;
  const glm::vec2 look = CentreOf("Hud/Controls/LookStick");
  const float lookRadius =
      UiRect(*Shown("Hud/Controls/LookStick"), loop_.View().canvas)->size().x / 2;
  PushFinger(SDL_FINGERDOWN, 9, look + glm::vec2(lookRadius, 0.0f));
  Frames(20);
  PushFinger(SDL_FINGERUP, 9, look);
  Frames(1);
  EXPECT_GT(std::remainder(Angles(camera->transform().forward()).x - yaw, 360.0f), 1.0f);
}

TEST_F(DeviceInputTest, AFingerTapsTheButtonItLiftsFrom) {
  const glm::vec2 accept = CentreOf("Privacy/Accept");
  // Slid off the button before lifting: no tap.
  PushFinger(SDL_FINGERDOWN, 1, accept);
  PushFinger(SDL_FINGERUP, 1, accept + glm::vec2(0.0f, 300.0f));
  Frames(3);
  EXPECT_EQ(scene(), "Consent");
  PushFinger(SDL_FINGERDOWN, 2, accept);
  PushFinger(SDL_FINGERUP, 2, accept);
  EXPECT_TRUE(Until([&] { return scene() == "MainMenu"; }, 2.0f));
}

// No gamepad on the machine: the gamepad's events for pads that never
// opened change nothing, and keys and clicks work as before.
TEST_F(DeviceInputTest, WithoutAGamepadPadEventsChangeNothing) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERDEVICEADDED;
  event.cdevice.which = 5;  // no such device
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event = {};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.which = 5;
  event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event = {};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = 5;
  event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  event.caxis.value = -32000;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Frames(2);
  TouchInput& touch = host_.Service<TouchInput>();
  EXPECT_FALSE(touch.Device().GetButton("Jump"));
  EXPECT_EQ(touch.Device().GetAxis("Joystick Move Y"), 0.0f);

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  Frames(1);
  EXPECT_TRUE(touch.Device().GetButton("Jump"));
  EXPECT_TRUE(host_.Service<Keyboard>().GetKey("Space"));
  PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
  ASSERT_TRUE(ClickFirst({"Privacy/Accept"}));
  EXPECT_TRUE(Until([&] { return scene() == "MainMenu"; }, 2.0f));
}

}  // namespace
}  // namespace ds

namespace ds {
namespace {

// A gamepad as SDL's virtual joystick: plugged in, pushed and unplugged
// through SDL's own device events.
TEST_F(DeviceInputTest, AGamepadMovesJumpsFiresAndLetsGoWhenUnplugged) {
  // The test's window is hidden and has no focus, where SDL drops a pad's
  // events by default.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  Frames(2);  // the pad is announced and opened

  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Frames(2);
  TouchInput& touch = host_.Service<TouchInput>();
  for (InputSource* source : {&touch.Device(), &touch.Touch()}) {
    EXPECT_NEAR(source->GetAxis("Joystick Move Y"), 1.0f, 0.01f);
    EXPECT_EQ(source->GetAxis("Joystick Move X"), 0.0f);
    EXPECT_TRUE(source->IsStickPressed("Joystick Move"));
    EXPECT_GT(source->GetAxisRaw("Xbox R Trigger"), 0.9f);
    EXPECT_TRUE(source->GetButton("Jump"));
  }

  // A stick resting just off centre is centred.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -3000);
  Frames(2);
  EXPECT_EQ(touch.Device().GetAxis("Joystick Move Y"), 0.0f);
  EXPECT_FALSE(touch.Device().IsStickPressed("Joystick Move"));

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(device);
  Frames(2);
  EXPECT_FALSE(touch.Device().GetButton("Jump")) << "an unplugged pad holds nothing";
  EXPECT_EQ(touch.Device().GetAxisRaw("Xbox R Trigger"), 0.0f);
}

}  // namespace
}  // namespace ds
