#pragma once

#include <set>

#include <SDL_scancode.h>
#include <glm/vec2.hpp>

#include "platform/window/input/gamepads.h"
#include "platform/window/input/input_feed.h"
#include "platform/window/input/pointer_clicks.h"
#include "platform/window/input/touch_fingers.h"
#include "platform/window/play_layer.h"
#include "platform/window/sdl_subsystems.h"

namespace ds {

class GameObject;
class GameWindow;
class Host;

// The window's keyboard, mouse, gamepads and fingers, fed into the
// touch-controls layer under the input names the game reads and into the
// `Keyboard` service by key name (docs/input.md has the maps). It draws
// nothing and is the bottom layer: whatever lies over it (an advert panel)
// takes the pointer first.
//
// The mouse is captured for looking when the player clicks into a mission
// (a live `LookController`, game time running) where the pointer is on no
// button and no shown picture of the UI. Captured, its motion turns the view and its buttons fire
// and zoom; it is let go when game time stops (a pause, the time-over), the view stops looking
// (death), a button shows that was not there when it was captured (an outcome dialog), on Escape,
// and when the window loses focus.
class DeviceInput : public PlayLayer {
 public:
  // Mouse units ("Mouse X", which the look controller turns by the stored
  // "Sensitivity" degrees each) per pixel the mouse moves: with the
  // settings' default sensitivity of 0.5, 0.125 degrees a pixel.
  static constexpr float kMouseLookPerPixel = 0.25f;

  DeviceInput(Host& host, GameWindow& window);
  ~DeviceInput() override;

  bool OnEvent(const SDL_Event& event, const FrameView& view) override;
  void BeforeFrame(const FrameView& view) override;

  bool mouseCaptured() const { return captured_; }

 private:
  bool OnKey(const SDL_Event& event);
  bool OnMouseButton(const SDL_Event& event, const FrameView& view);
  bool OnFinger(const SDL_Event& event, const FrameView& view);
  void Capture(bool captured);
  bool MayCapture() const;
  bool NewButtonShown() const;
  std::set<const GameObject*> ShownButtons() const;
  glm::vec2 Pixels(int x, int y) const;

  Host& host_;
  GameWindow& window_;
  // Pads are opened as SDL reports them; none plugged in is no fault.
  SdlSubsystems controllers_;
  InputFeed feed_;
  PointerClicks clicks_;
  TouchFingers fingers_;
  Gamepads gamepads_;

  std::set<SDL_Scancode> keysDown_;
  bool captured_ = false;
  // The buttons shown when the mouse was captured: a new one means a menu.
  std::set<const GameObject*> buttonsAtCapture_;
  glm::vec2 mouseMotion_{0.0f};  // pixels since the last frame
  float wheel_ = 0.0f;
};

}  // namespace ds
