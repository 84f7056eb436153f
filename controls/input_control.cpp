/*
 * Turns touch controls, sticks and triggers into flags and axes once per early frame, then copies
 * them into the shared input record. `Refresh` fills this component's fields and `Publish` copies
 * them, so the fields are the one source for the record. Tables of member pointers tie button
 * names to flags and flags to record entries. The order inside `Refresh` matters: the auto-fire
 * toggle comes before the trigger, and the aim probe follows so that it can decide the trigger
 * under auto-fire. While the player is missing or restarting, presses are dropped instead of read.
 */
#include "controls/input_control.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/fps/camera_controller.h"
#include "platform/fps/input_state.h"
#include "platform/fps/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ds {
namespace {

// Selects which of the three touch queries `Read` makes: down now, went down, or came up.
enum class Edge { kHeld, kDown, kUp };

// A button of the touch controls and the flag it sets.
struct ButtonRead {
  std::string_view input;
  Edge edge;
  // A pointer to member lets one loop write any of these flags through `this`. A button may have
  // several rows: "Use" fills a hold, a press and a release flag. The table's size must equal its
  // rows, because a row left empty would hold a null pointer that `ReadButtons` would write
  // through.
  bool InputControl::*flag;
};

// The movement buttons are read with the sticks, the triggers with the probe.
constexpr std::array<ButtonRead, 29> kButtons{{
    {"Fire", Edge::kDown, &InputControl::firePress},
    {"Zoom", Edge::kDown, &InputControl::zoomPress},
    {"Reload", Edge::kDown, &InputControl::reloadPress},
    {"Fire Mode", Edge::kDown, &InputControl::fireModePress},
    {"Jump", Edge::kHeld, &InputControl::jumpHold},
    {"Jump", Edge::kDown, &InputControl::jumpPress},
    {"Crouch", Edge::kHeld, &InputControl::crouchHold},
    {"Prone", Edge::kHeld, &InputControl::proneHold},
    {"Sprint", Edge::kHeld, &InputControl::sprintHold},
    {"Lean Left", Edge::kHeld, &InputControl::leanLeftHold},
    {"Lean Right", Edge::kHeld, &InputControl::leanRightHold},
    {"Use", Edge::kHeld, &InputControl::useHold},
    {"Use", Edge::kDown, &InputControl::usePress},
    {"Use", Edge::kUp, &InputControl::usePressUp},
    {"Toggle Camera", Edge::kHeld, &InputControl::toggleCameraHold},
    {"Toggle Camera", Edge::kDown, &InputControl::toggleCameraDown},
    {"Throw Grenade", Edge::kHeld, &InputControl::grenadeHold},
    {"Melee Attack", Edge::kDown, &InputControl::meleePress},
    {"Toggle Flashlight", Edge::kDown, &InputControl::flashlightPress},
    {"Holster Weapon", Edge::kDown, &InputControl::holsterPress},
    {"Drop Weapon", Edge::kDown, &InputControl::dropPress},
    {"Bullet Time", Edge::kDown, &InputControl::bulletTimePress},
    {"Toggle Deadzone Aiming", Edge::kDown, &InputControl::deadzonePress},
    {"Help", Edge::kDown, &InputControl::helpPress},
    {"Main Menu", Edge::kDown, &InputControl::menuPress},
    {"Pause", Edge::kDown, &InputControl::pausePress},
    {"Select Next Weapon", Edge::kDown, &InputControl::selectNextPress},
    {"Select Previous Weapon", Edge::kDown, &InputControl::selectPrevPress},
    {"Select Next Grenade", Edge::kDown, &InputControl::selectGrenPress},
}};

// Weapon slot n's press and the button that sets it ("Select Weapon 0" is slot 0).
constexpr std::array<bool InputControl::*, 10> kWeaponPresses{
    &InputControl::selectWeap0Press, &InputControl::selectWeap1Press,
    &InputControl::selectWeap2Press, &InputControl::selectWeap3Press,
    &InputControl::selectWeap4Press, &InputControl::selectWeap5Press,
    &InputControl::selectWeap6Press, &InputControl::selectWeap7Press,
    &InputControl::selectWeap8Press, &InputControl::selectWeap9Press};
// Paired with `kWeaponPresses` by index, so both arrays must keep the same order and length.
constexpr std::array<std::string_view, 10> kWeaponButtons{
    "Select Weapon 0", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
    "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9"};

// The flags the bridge publishes into the player's input record.
struct PublishedFlag {
  // Both sides are named, so the order of the rows is free. Weapon presses and the axes are not in
  // this table; `Publish` copies them separately.
  bool InputControl::*from;
  bool InputRecord::*to;
};

// The size must match the number of rows. With a larger size the remaining entries would be null
// member pointers, and `Publish` would go through them.
constexpr std::array<PublishedFlag, 42> kPublishedFlags{{
    {&InputControl::fireHold, &InputRecord::fireHold},
    {&InputControl::firePress, &InputRecord::firePress},
    {&InputControl::reloadPress, &InputRecord::reloadPress},
    {&InputControl::fireModePress, &InputRecord::fireModePress},
    {&InputControl::jumpHold, &InputRecord::jumpHold},
    {&InputControl::jumpPress, &InputRecord::jumpPress},
    {&InputControl::crouchHold, &InputRecord::crouchHold},
    {&InputControl::proneHold, &InputRecord::proneHold},
    {&InputControl::sprintHold, &InputRecord::sprintHold},
    {&InputControl::zoomHold, &InputRecord::zoomHold},
    {&InputControl::zoomPress, &InputRecord::zoomPress},
    {&InputControl::leanLeftHold, &InputRecord::leanLeftHold},
    {&InputControl::leanRightHold, &InputRecord::leanRightHold},
    {&InputControl::useHold, &InputRecord::useHold},
    {&InputControl::usePress, &InputRecord::usePress},
    {&InputControl::usePressUp, &InputRecord::usePressUp},
    {&InputControl::toggleCameraHold, &InputRecord::toggleCameraHold},
    {&InputControl::toggleCameraDown, &InputRecord::toggleCameraDown},
    {&InputControl::grenadeHold, &InputRecord::grenadeHold},
    {&InputControl::deadzonePress, &InputRecord::deadzonePress},
    {&InputControl::meleePress, &InputRecord::meleePress},
    {&InputControl::flashlightPress, &InputRecord::flashlightPress},
    {&InputControl::holsterPress, &InputRecord::holsterPress},
    {&InputControl::dropPress, &InputRecord::dropPress},
    {&InputControl::bulletTimePress, &InputRecord::bulletTimePress},
    {&InputControl::moveHold, &InputRecord::moveHold},
    {&InputControl::movePress, &InputRecord::movePress},
    {&InputControl::throwHold, &InputRecord::throwHold},
    {&InputControl::helpPress, &InputRecord::helpPress},
    {&InputControl::menuPress, &InputRecord::menuPress},
    {&InputControl::pausePress, &InputRecord::pausePress},
    {&InputControl::selectNextPress, &InputRecord::selectNextPress},
    {&InputControl::selectPrevPress, &InputRecord::selectPrevPress},
    {&InputControl::selectGrenPress, &InputRecord::selectGrenPress},
    {&InputControl::xboxDpadLeftHold, &InputRecord::xboxDpadLeftHold},
    {&InputControl::xboxDpadRightHold, &InputRecord::xboxDpadRightHold},
    {&InputControl::xboxDpadUpHold, &InputRecord::xboxDpadUpHold},
    {&InputControl::xboxDpadDownHold, &InputRecord::xboxDpadDownHold},
    {&InputControl::xboxDpadLeftPress, &InputRecord::xboxDpadLeftPress},
    {&InputControl::xboxDpadRightPress, &InputRecord::xboxDpadRightPress},
    {&InputControl::xboxDpadUpPress, &InputRecord::xboxDpadUpPress},
    {&InputControl::xboxDpadDownPress, &InputRecord::xboxDpadDownPress},
}};

// What the probe counts as something to shoot at.
constexpr std::array<std::string_view, 5> kTargetTags{"Flesh", "Fracturable", "Metal", "HitBox",
                                                      "Pickup"};

bool Read(const TouchInput& touch, std::string_view input, Edge edge) {
  switch (edge) {
    case Edge::kHeld:
      return touch.GetButton(input);
    case Edge::kDown:
      return touch.GetButtonDown(input);
    case Edge::kUp:
      return touch.GetButtonUp(input);
  }
  // Reached only by a value outside the three enumerators, which then reads as not pressed.
  return false;
}

// -1, 0 or +1: a direction held alone counts, both together cancel.
float ButtonAxis(bool negative, bool positive) {
  // With Left alone this is 0 - 1 = -1, with Right alone 1 - 0 = 1, and with both 1 - 1 = 0.
  return static_cast<float>(int{positive} - int{negative});
}

// Inside the dead zone the stick reads as centred; beyond it the rest of its
// travel is stretched over 0..1, so motion starts from nothing at the edge.
glm::vec2 ApplyDeadZone(glm::vec2 stick, float deadzone) {
  const float length = glm::length(stick);
  // The second test matters when `deadzone` is 0: a centred stick has length 0, which is not below
  // 0, and the division by `length` below would then be 0 / 0.
  if (length < deadzone || length <= 0.0f) return glm::vec2(0.0f);
  // Keeps the direction and rescales the length, which needs `deadzone` below 1. With a dead zone
  // of 0.2, a stick at (0.6, 0) gives (0.6 - 0.2) / (1 - 0.2) = 0.5, so (0.5, 0). Scaling the
  // whole vector rather than each axis keeps a diagonal push on its angle.
  return stick / length * ((length - deadzone) / (1.0f - deadzone));
}

// One direction of a d-pad axis: held, pressed this frame, and the latch that
// keeps a held push from pressing again.
struct DpadSide {
  // These are references to the caller's flags, so a copied `DpadSide` still writes the original
  // fields.
  bool& hold;
  bool& press;
  bool& latch;
};

// The sign of `value` picks the side; its size is ignored. At 0.7 on two frames running, the
// positive side reads hold and press on the first frame, then hold alone on the second.
void ReadDpadAxis(float value, DpadSide positive, DpadSide negative) {
  // Written as two negated comparisons, so a NaN counts as centred along with zero.
  if (!(value > 0.0f) && !(value < 0.0f)) {
    // Clearing the latch here is what lets the next push count as a new press.
    for (DpadSide side : {positive, negative}) side.hold = side.press = side.latch = false;
    return;
  }
  DpadSide pushed = value > 0.0f ? positive : negative;
  DpadSide other = value > 0.0f ? negative : positive;
  pushed.hold = true;
  // The press must be worked out before the latch is set on the next line; in the other order it
  // would always be false.
  pushed.press = !pushed.latch;
  pushed.latch = true;
  // A push straight across to the other side is no press of the side it left.
  other.hold = other.press = other.latch = false;
}

// An unset or removed object is skipped, so the switch images and buttons are optional in a scene.
void SetShown(const ObjectRef& ref, bool shown) {
  if (GameObject* object = ref.Get()) object->SetActive(shown);
}

}  // namespace

void InputControl::Describe(TypeBuilder<InputControl>& t) {
  t.Field("PlayerComponent", &InputControl::PlayerComponent)
      .Field("AutoFire", &InputControl::AutoFire)
      .Field("On", &InputControl::On)
      .Field("Off", &InputControl::Off)
      .Field("AutoButton", &InputControl::AutoButton)
      .Field("ShootButton", &InputControl::ShootButton)
      .Field("On_Sprite", &InputControl::On_Sprite)
      .Field("Off_Sprite", &InputControl::Off_Sprite)
      .Field("mainCamTransform", &InputControl::mainCamTransform)
      .Field("playerObj", &InputControl::playerObj)
      .Field("AimColor", &InputControl::AimColor)
      .Field("SimpleColor", &InputControl::SimpleColor)
      .Field("RectileImages", &InputControl::RectileImages);
  // The four d-pad latches are not described here: they just carry state from one frame's
  // `ReadDpad` to the next.
  t.Field("fireHold", &InputControl::fireHold)
      .Field("firePress", &InputControl::firePress)
      .Field("reloadPress", &InputControl::reloadPress)
      .Field("fireModePress", &InputControl::fireModePress)
      .Field("jumpHold", &InputControl::jumpHold)
      .Field("jumpPress", &InputControl::jumpPress)
      .Field("crouchHold", &InputControl::crouchHold)
      .Field("proneHold", &InputControl::proneHold)
      .Field("sprintHold", &InputControl::sprintHold)
      .Field("zoomHold", &InputControl::zoomHold)
      .Field("zoomPress", &InputControl::zoomPress)
      .Field("leanLeftHold", &InputControl::leanLeftHold)
      .Field("leanRightHold", &InputControl::leanRightHold)
      .Field("useHold", &InputControl::useHold)
      .Field("usePress", &InputControl::usePress)
      .Field("usePressUp", &InputControl::usePressUp)
      .Field("toggleCameraHold", &InputControl::toggleCameraHold)
      .Field("toggleCameraDown", &InputControl::toggleCameraDown)
      .Field("grenadeHold", &InputControl::grenadeHold)
      .Field("deadzonePress", &InputControl::deadzonePress)
      .Field("meleePress", &InputControl::meleePress)
      .Field("flashlightPress", &InputControl::flashlightPress)
      .Field("holsterPress", &InputControl::holsterPress)
      .Field("dropPress", &InputControl::dropPress)
      .Field("bulletTimePress", &InputControl::bulletTimePress)
      .Field("moveHold", &InputControl::moveHold)
      .Field("movePress", &InputControl::movePress)
      .Field("throwHold", &InputControl::throwHold)
      .Field("helpPress", &InputControl::helpPress)
      .Field("menuPress", &InputControl::menuPress)
      .Field("pausePress", &InputControl::pausePress)
      .Field("selectNextPress", &InputControl::selectNextPress)
      .Field("selectPrevPress", &InputControl::selectPrevPress)
      .Field("selectGrenPress", &InputControl::selectGrenPress)
      .Field("selectWeap1Press", &InputControl::selectWeap1Press)
      .Field("selectWeap2Press", &InputControl::selectWeap2Press)
      .Field("selectWeap3Press", &InputControl::selectWeap3Press)
      .Field("selectWeap4Press", &InputControl::selectWeap4Press)
      .Field("selectWeap5Press", &InputControl::selectWeap5Press)
      .Field("selectWeap6Press", &InputControl::selectWeap6Press)
      .Field("selectWeap7Press", &InputControl::selectWeap7Press)
      .Field("selectWeap8Press", &InputControl::selectWeap8Press)
      .Field("selectWeap9Press", &InputControl::selectWeap9Press)
      .Field("selectWeap0Press", &InputControl::selectWeap0Press)
      .Field("mouseWheel", &InputControl::mouseWheel)
      .Field("leftHold", &InputControl::leftHold)
      .Field("rightHold", &InputControl::rightHold)
      .Field("forwardHold", &InputControl::forwardHold)
      .Field("backHold", &InputControl::backHold)
      .Field("moveXButton", &InputControl::moveXButton)
      .Field("moveYButton", &InputControl::moveYButton)
      .Field("deadzone", &InputControl::deadzone)
      .Field("moveInput", &InputControl::moveInput)
      .Field("lookInput", &InputControl::lookInput)
      .Field("moveX", &InputControl::moveX)
      .Field("moveY", &InputControl::moveY)
      .Field("lookX", &InputControl::lookX)
      .Field("lookY", &InputControl::lookY)
      .Field("xboxDpadLeftHold", &InputControl::xboxDpadLeftHold)
      .Field("xboxDpadRightHold", &InputControl::xboxDpadRightHold)
      .Field("xboxDpadUpHold", &InputControl::xboxDpadUpHold)
      .Field("xboxDpadDownHold", &InputControl::xboxDpadDownHold)
      .Field("xboxDpadLeftPress", &InputControl::xboxDpadLeftPress)
      .Field("xboxDpadRightPress", &InputControl::xboxDpadRightPress)
      .Field("xboxDpadUpPress", &InputControl::xboxDpadUpPress)
      .Field("xboxDpadDownPress", &InputControl::xboxDpadDownPress)
      .Op("AutoFireFunction", &InputControl::AutoFireFunction);
}

void InputControl::OnFirstFrame() {
  // A player on the same object replaces the reference set in the scene; without one, the scene's
  // reference stays.
  if (auto* player = gameObject().GetComponent<FPSPlayer>()) PlayerComponent = player;
  Camera* camera = Camera::Main(host().world());
  // Without a main camera, `mainCamTransform` and `playerObj` keep whatever the scene gave them;
  // `ProbeAim` does nothing if either is unset.
  if (!camera) return;
  mainCamTransform = &camera->gameObject();
  if (auto* controller = camera->gameObject().GetComponent<CameraController>()) {
    // The camera's controller knows which object it follows, and that object is the one the probe
    // measures its distance from.
    playerObj = controller->playerObj;
  }
}

void InputControl::OnEarlyFrame() {
  Refresh();
  // Runs even when `Refresh` stopped early, so that the released presses reach the record too;
  // otherwise readers would see the last frame's presses again.
  Publish();
}

// Reads one frame of input into the fields. The steps share `touch`, and the player check at the
// top also guards `Tint`, which uses `PlayerComponent` without testing it.
void InputControl::Refresh() {
  const FPSPlayer* player = PlayerComponent.Get();
  // Only the trigger and the one-frame presses are cleared here. Other holds and the axes keep
  // their last values until normal reading resumes.
  if (!player || player->restarting) {
    fireHold = false;
    ReleasePresses();
    return;
  }
  const TouchInput& touch = host().Service<TouchInput>();
  // The touch rig's auto-fire button toggles on its press, before this
  // frame's trigger is read, so the shot follows the new mode at once.
  if (touch.GetButtonDown("Auto Fire")) AutoFireFunction();
  ReadMovement(touch);
  ReadLook(touch);
  // In manual mode the trigger or the "Fire" button decides the hold here. Under auto-fire this is
  // left to `ProbeAim`, which sets it from what the ray strikes.
  if (!AutoFire) {
    fireHold = touch.GetAxisRaw("Xbox R Trigger") > kTriggerThreshold || touch.GetButton("Fire");
  }
  // Must come after the manual read above and after `ReadMovement` and `ReadLook` only by
  // convention; the part that matters is that the auto-fire mode is already settled.
  ProbeAim(touch);
  zoomHold = touch.GetAxisRaw("Xbox L Trigger") > kTriggerThreshold || touch.GetButton("Zoom");
  ReadDpad(touch);
  mouseWheel = touch.GetAxis("Mouse Scroll Wheel");
  ReadButtons(touch);
}

void InputControl::ReadMovement(const TouchInput& touch) {
  leftHold = touch.GetButton("Left");
  rightHold = touch.GetButton("Right");
  forwardHold = touch.GetButton("Forward");
  backHold = touch.GetButton("Back");
  // The negative direction goes first: left and back give -1, right and forward give +1.
  moveXButton = ButtonAxis(leftHold, rightHold);
  moveYButton = ButtonAxis(backHold, forwardHold);
  // The dead zone is applied to both stick axes together, so the pair is judged by its length and
  // not axis by axis.
  moveInput =
      ApplyDeadZone({touch.GetAxis("Joystick Move X"), touch.GetAxis("Joystick Move Y")}, deadzone);
  // Buttons and stick add up, so the sum is clamped: Right with the stick at 0.5 gives 1.5, cut to
  // 1, while Left with the same stick gives -0.5.
  moveX = std::clamp(moveXButton + moveInput.x, -1.0f, 1.0f);
  moveY = std::clamp(moveYButton + moveInput.y, -1.0f, 1.0f);
}

void InputControl::ReadLook(const TouchInput& touch) {
  // The axes are accelerated first, so the dead zone is compared with the curved value, not the
  // raw one. At 60 frames a second a push of 0.4 becomes 0.16, which a dead zone of 0.2 would
  // swallow.
  lookInput = ApplyDeadZone({AccelerateInput(touch.GetAxis("Joystick Look X")),
                             AccelerateInput(touch.GetAxis("Joystick Look Y"))},
                            deadzone);
  // The mouse part is added raw, with no curve, dead zone or clamp, so a fast swipe can go well
  // beyond 1.
  lookX = touch.GetAxisRaw("Mouse X") + lookInput.x;
  lookY = touch.GetAxisRaw("Mouse Y") + lookInput.y;
}

float InputControl::AccelerateInput(float input) const {
  // Multiplying by the absolute value squares the push but keeps its sign, which gives finer
  // control near the centre. The factor of 60 makes the time scale 1 at 60 frames a second: 0.5
  // gives 0.25 there and 0.5 at 30 frames, and -0.5 gives -0.25 at 60.
  return input * std::abs(input) * time().smoothDeltaTime() * 60.0f;
}

// The ray leaves the view as far ahead as the player's chest is from the
// camera, so an outside view does not aim at the player's own back.
void InputControl::ProbeAim(const TouchInput& touch) {
  const GameObject* camera = mainCamTransform.Get();
  const GameObject* player = playerObj.Get();
  if (!camera || !player) return;  // nothing to aim from: as a ray that meets nothing
  const Transform& view = camera->transform();
  // Uses the player's own up direction, so the chest point follows a player who is tilted.
  const glm::vec3 chest = player->transform().position() + kProbeHeight * player->transform().up();
  const float ahead = glm::distance(view.position(), chest);
  // With the camera 3 units from the chest, the ray starts 3 units along the view, and
  // `kProbeRange` is measured from that shifted start.
  const auto hit = host().Service<PhysicsWorld>().Raycast(view.position() + view.forward() * ahead,
                                                          view.forward(), kProbeRange);
  if (!hit) return;
  const GameObject& struck = hit->collider->gameObject();
  // One matching tag is enough; the tag is read from the object that owns the struck collider.
  const bool onTarget = std::any_of(kTargetTags.begin(), kTargetTags.end(),
                                    [&](std::string_view tag) { return struck.CompareTag(tag); });
  // The "Fire" button still works under auto-fire, so the player can shoot at something that
  // carries none of the target tags.
  if (AutoFire) fireHold = onTarget || touch.GetButton("Fire");
  // Outside the auto-fire test, so the reticle shows a target in manual mode as well.
  Tint(onTarget ? AimColor : SimpleColor);
}

void InputControl::Tint(const Color& color) {
  // Relies on the check in `Refresh`: this is reached through `ProbeAim` after the player was
  // found. The colour goes both to the player and to the reticle images, whose unset pieces are
  // skipped.
  PlayerComponent->reticleColor = color;
  for (const Ref<Image>& piece : RectileImages) {
    if (Image* image = piece.Get()) image->color = color;
  }
}

void InputControl::ReadDpad(const TouchInput& touch) {
  // The positive side comes first: right for X, up for Y. Within each side the order is hold,
  // press, latch, and swapping two of them would still compile.
  ReadDpadAxis(touch.GetAxis("Xbox Dpad X"), {xboxDpadRightHold, xboxDpadRightPress, xbdpRstate},
               {xboxDpadLeftHold, xboxDpadLeftPress, xbdpLstate});
  ReadDpadAxis(touch.GetAxis("Xbox Dpad Y"), {xboxDpadUpHold, xboxDpadUpPress, xbdpUstate},
               {xboxDpadDownHold, xboxDpadDownPress, xbdpDstate});
}

void InputControl::ReadButtons(const TouchInput& touch) {
  for (const ButtonRead& button : kButtons) {
    // The member access binds tighter than `->*`, so this writes the field that `button.flag`
    // points to. Each flag is overwritten on every normal read, which is how a press goes back to
    // false one frame later.
    this->*button.flag = Read(touch, button.input, button.edge);
  }
  for (std::size_t slot = 0; slot < kWeaponPresses.size(); ++slot) {
    this->*kWeaponPresses[slot] = touch.GetButtonDown(kWeaponButtons[slot]);
  }
}

// A press lasts one frame: held over a frozen frame it would act again.
void InputControl::ReleasePresses() {
  for (const ButtonRead& button : kButtons) {
    // Held flags are left alone here, so a hold such as `jumpHold` survives a restart wait while
    // `jumpPress` does not.
    if (button.edge != Edge::kHeld) this->*button.flag = false;
  }
  for (bool InputControl::*press : kWeaponPresses) this->*press = false;
  // The latches are not reset, so a d-pad direction held throughout the wait does not count as a
  // new press when reading resumes.
  xboxDpadLeftPress = xboxDpadRightPress = xboxDpadUpPress = xboxDpadDownPress = false;
}

void InputControl::Publish() const {
  InputRecord& record = host().Service<InputState>().record;
  // Reads as `record.*(flag.to)` and `this->*(flag.from)`: each row copies one field into its
  // counterpart.
  for (const PublishedFlag& flag : kPublishedFlags) record.*flag.to = this->*flag.from;
  for (std::size_t slot = 0; slot < kWeaponPresses.size(); ++slot) {
    // The record keeps weapon presses as an array, so the slot number is the index: slot 3 comes
    // from `selectWeap3Press`.
    record.selectWeapPress[slot] = this->*kWeaponPresses[slot];
  }
  record.mouseWheel = mouseWheel;
  record.moveX = moveX;
  record.moveY = moveY;
  record.lookX = lookX;
  record.lookY = lookY;
  record.deadzone = deadzone;
}

// Writes the field and the record together, so readers see the change without waiting for the next
// `Publish`. The next normal `Refresh` overwrites both with the state of the "Sprint" button.
void InputControl::SetSprintHold(bool held) {
  sprintHold = held;
  host().Service<InputState>().record.sprintHold = held;
}

// Flips the mode and brings the on-screen parts in line with it. It is reached from the touch
// button in `Refresh` and as an operation for scene events.
void InputControl::AutoFireFunction() {
  AutoFire = !AutoFire;
  // `On` and `Off` are shown as opposites, so exactly one of them is asked to show after each
  // toggle.
  SetShown(On, AutoFire);
  SetShown(Off, !AutoFire);
  // Switching auto-fire on leaves the manual button where it is.
  if (!AutoFire) SetShown(ShootButton, true);
  // The sprite swap is optional: without the button object, or without an image on it, the mode
  // has still changed.
  if (GameObject* button = AutoButton.Get()) {
    if (auto* image = button->GetComponent<Image>())
      image->sprite = AutoFire ? On_Sprite : Off_Sprite;
  }
}

}  // namespace ds
