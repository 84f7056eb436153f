#pragma once

#include <map>
#include <set>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/vec2.hpp>

#include "platform/app/keyboard.h"
#include "platform/window/input/input_feed.h"

namespace ds {

// Gamepads through SDL's game controller API, opened as they are plugged
// in: the left stick moves, the right stick looks, the triggers fire and
// zoom, the buttons hold the inputs of docs/input.md. With no gamepad
// attached nothing is written.
class Gamepads {
 public:
  // A stick this close to its centre reads as centred (worn sticks drift).
  static constexpr float kDeadZone = 0.15f;
  // Mouse units a fully pushed look stick turns by in a second.
  static constexpr float kLookPerSecond = 240.0f;

  Gamepads(InputFeed& feed, Keyboard& keyboard) : feed_(feed), keyboard_(keyboard) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // True for a gamepad's own event.
  bool OnEvent(const SDL_Event& event);
  // The sticks and triggers into the feed. Returns the look stick's turn
  // in mouse units, which the caller adds to the mouse's: `frameSeconds` is
  // the real time of the last frame.
  glm::vec2 BeforeFrame(float frameSeconds);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
    std::set<SDL_GameControllerButton> held;  // let go of when the pad is unplugged
  };

  void Button(SDL_GameControllerButton button, bool down);
  float Axis(SDL_GameControllerAxis axis) const;  // the pads' strongest push

  InputFeed& feed_;
  Keyboard& keyboard_;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_GameControllerButton, bool> dpad_;
  bool wasAttached_ = false;  // the last pad unplugged still lets go of its sticks
};

}  // namespace ds
