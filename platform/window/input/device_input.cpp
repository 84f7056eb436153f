/*
 * Turns SDL events into held inputs, look axes and button taps. OnEvent offers an event to the
 * gamepads first and returns true when it was used here. Keys and buttons reach the feed as they
 * happen, while mouse motion and wheel steps are summed until BeforeFrame writes them as axes,
 * flushes the feed and clears the sums. The captured_ flag decides what the mouse does: captured
 * it looks, fires and zooms, otherwise its left button clicks the UI or starts a capture. Capture
 * is the one place that changes the flag, so that the pointer mode and the held inputs change with
 * it.
 */
#include "platform/window/input/device_input.h"

#include <algorithm>

#include <SDL.h>

#include "platform/app/keyboard.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/touch_input.h"
#include "platform/render/draw_order.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/window/game_window.h"
#include "platform/window/input/key_bindings.h"

namespace ds {

namespace {

using From = InputFeed::From;

constexpr std::int64_t kMousePointer = -1;  // fingers count from 0

}  // namespace

// fingers_ and gamepads_ are handed feed_, so feed_ has to stay declared before them in the class.
DeviceInput::DeviceInput(Host& host, GameWindow& window)
    : host_(host),
      window_(window),
      controllers_(SDL_INIT_GAMECONTROLLER),
      feed_(host.Service<TouchInput>()),
      clicks_(host),
      fingers_(feed_),
      gamepads_(feed_, host.Service<Keyboard>()) {}

// Runs while feed_ is still alive, so Fire and Zoom are let go and the pointer is given back;
// without a capture it does nothing.
DeviceInput::~DeviceInput() {
  Capture(false);
}

bool DeviceInput::OnEvent(const SDL_Event& event, const FrameView& view) {
  if (gamepads_.OnEvent(event)) return true;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return OnKey(event);
    // SDL also reports a finger as the mouse (SDL_TOUCH_MOUSEID), for a layer
    // above that knows only the mouse; this one reads the finger itself.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !captured_) return false;
      mouseMotion_ +=
          glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return OnMouseButton(event, view);
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      wheel_ += event.wheel.preciseY;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return OnFinger(event, view);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Capture(false);
        fingers_.LetAll();
      }
      return false;
    default:
      return false;
  }
}

// A release with no recorded press is dropped as well, which keeps the feed's counts paired: C and
// left Ctrl together hold "Crouch" twice, and letting go of one leaves it held.
bool DeviceInput::OnKey(const SDL_Event& event) {
  if (event.key.repeat) return true;  // a held key is held already
  const bool down = event.type == SDL_KEYDOWN;
  const SDL_Scancode key = event.key.keysym.scancode;
  // A key reported down twice holds its inputs once.
  if (down ? !keysDown_.insert(key).second : keysDown_.erase(key) == 0) return true;
  if (const auto name = KeyName(key)) host_.Service<Keyboard>().SetKey(*name, down);
  for (std::string_view input : KeyInputs(key)) {
    down ? feed_.Hold(input, From::kDevice) : feed_.Let(input, From::kDevice);
  }
  if (down && key == SDL_SCANCODE_ESCAPE) Capture(false);
  return true;
}

bool DeviceInput::OnMouseButton(const SDL_Event& event, const FrameView& view) {
  if (event.button.which == SDL_TOUCH_MOUSEID) return false;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  const std::string_view input = event.button.button == SDL_BUTTON_LEFT    ? "Fire"
                                 : event.button.button == SDL_BUTTON_RIGHT ? "Zoom"
                                                                           : "";
  if (input.empty()) return false;
  // A button let go after the capture ended still lets go of what it held.
  if (!down) feed_.Let(input, From::kDevice);
  // While captured, the mouse never reaches clicks_, so it cannot tap a button of the UI.
  if (captured_) {
    if (down) feed_.Hold(input, From::kDevice);
    return true;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return false;
  const glm::vec2 point = Pixels(event.button.x, event.button.y);
  if (!down) {
    clicks_.Up(kMousePointer, point, view.canvas);
    return true;
  }
  // The click that starts the capture does not fire: "Fire" is held only by a press that finds the
  // mouse already captured.
  const bool onButton = clicks_.Down(kMousePointer, point, view.canvas);
  // A click on a dialog's panel, off its buttons, is no click into the mission.
  if (!onButton && MayCapture() && !ShownUiAt(host_.world(), view.canvas, point)) Capture(true);
  return true;
}

// SDL gives a finger's place as a fraction of the window, so (0.5, 0.25) on 1920 by 1080 pixels is
// (960, 270). Both fingers_ and clicks_ follow the finger, but moves go to fingers_ alone, as a
// tap depends only on where the finger went down and came up.
bool DeviceInput::OnFinger(const SDL_Event& event, const FrameView& view) {
  const std::int64_t finger = event.tfinger.fingerId;
  const glm::vec2 point = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(view.pixels);
  switch (event.type) {
    case SDL_FINGERDOWN:
      fingers_.Down(finger, point, host_.world(), view.canvas);
      clicks_.Down(finger, point, view.canvas);
      break;
    case SDL_FINGERMOTION:
      fingers_.Move(finger, point);
      break;
    default:
      fingers_.Up(finger);
      clicks_.Up(finger, point, view.canvas);
      break;
  }
  return true;
}

void DeviceInput::BeforeFrame(const FrameView& /*view*/) {
  // Checked before the motion is used: ending the capture clears mouseMotion_, so the view does
  // not turn by motion gathered before a menu or pause.
  if (captured_ && (!MayCapture() || NewButtonShown())) Capture(false);
  const glm::vec2 padLook = gamepads_.BeforeFrame(host_.clock().unscaledDeltaTime());
  // Mouse X turns right and Mouse Y looks up; the mouse counts y down.
  const glm::vec2 look = glm::vec2(mouseMotion_.x, -mouseMotion_.y) * kMouseLookPerPixel + padLook;
  // SetAxis replaces the device's value, so mouse and pad are summed first. Motion of 8 pixels
  // right and 4 up arrives as (8, -4) and gives (2, 1). The axes are written at zero too, or the
  // view would keep turning by the last value.
  feed_.SetAxis("Mouse X", look.x, From::kDevice);
  feed_.SetAxis("Mouse Y", look.y, From::kDevice);
  feed_.SetAxis("Mouse Scroll Wheel", wheel_, From::kDevice);
  // Comes after the pads and the mouse have set their axes, so that both reach the game in the
  // same frame.
  feed_.Flush();
  mouseMotion_ = glm::vec2(0.0f);
  wheel_ = 0.0f;
}

// Asking for the state already set changes nothing, so callers need not check first. Ending the
// capture lets go of both mouse inputs, or a button still pressed would go on firing under a menu.
void DeviceInput::Capture(bool captured) {
  if (captured == captured_) return;
  captured_ = captured;
  // Some displays cannot hide and hold the pointer; the motion still looks.
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
  mouseMotion_ = glm::vec2(0.0f);
  if (captured) {
    buttonsAtCapture_ = ShownButtons();
  } else {
    feed_.Let("Fire", From::kDevice);
    feed_.Let("Zoom", From::kDevice);
    buttonsAtCapture_.clear();
  }
}

bool DeviceInput::MayCapture() const {
  if (host_.clock().timeScale() == 0.0f) return false;
  const auto* look = host_.world().FindObjectOfType<LookController>();
  return look && look->isActiveAndEnabled();
}

// Buttons that hide (the kill camera hides the touch rig) are no menu.
bool DeviceInput::NewButtonShown() const {
  // std::includes needs both ranges sorted alike, which two sets of the same type are. With A and
  // B shown at capture, B alone is no new button, while B and C together are.
  const std::set<const GameObject*> shown = ShownButtons();
  return !std::includes(buttonsAtCapture_.begin(), buttonsAtCapture_.end(), shown.begin(),
                        shown.end());
}

std::set<const GameObject*> DeviceInput::ShownButtons() const {
  std::set<const GameObject*> shown;
  ForEachActive(host_.world(), [&](GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    if (button && button->isActiveAndEnabled()) shown.insert(&object);
  });
  return shown;
}

glm::vec2 DeviceInput::Pixels(int x, int y) const {
  return window_.ToPixels(glm::vec2(static_cast<float>(x), static_cast<float>(y)));
}

}  // namespace ds
