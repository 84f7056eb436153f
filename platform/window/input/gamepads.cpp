/*
 * Tracks the attached gamepads and turns their state into feed inputs, key names and a look turn.
 * OnEvent keeps one entry per pad in pads_, with its last axis values and held buttons. Button
 * changes go out at once through Button, while axis values wait for BeforeFrame, which merges the
 * pads, shapes the sticks and sets the feed's axes. Those reach the game only when the caller
 * flushes the feed afterwards.
 */
#include "platform/window/input/gamepads.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/window/input/key_bindings.h"

namespace ds {

namespace {

using From = InputFeed::From;

// Past the dead zone the rest of the travel is stretched over 0..1.
glm::vec2 DeadZone(glm::vec2 stick) {
  // The dead zone is round, so the direction of the push is kept: a length of 0.575 becomes (0.575
  // - 0.15) / 0.85 = 0.5. A centred stick returns early, which also avoids dividing by a zero
  // length, and a corner push longer than 1 is cut to 1.
  const float length = glm::length(stick);
  if (length <= Gamepads::kDeadZone) return glm::vec2(0.0f);
  const float scaled =
      std::min((length - Gamepads::kDeadZone) / (1.0f - Gamepads::kDeadZone), 1.0f);
  return stick / length * scaled;
}

// A squared response keeps small pushes fine for aiming.
float Curve(float v) {
  // Multiplying by the absolute value keeps the sign: 0.5 gives 0.25 and -0.5 gives -0.25.
  return v * std::abs(v);
}

}  // namespace

// Each entry in pads_ owns one open controller. DeviceInput declares its controller subsystem
// before its Gamepads, so these are closed first.
Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

bool Gamepads::OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad, "which" is a device index; the other events carry the instance id, so
      // pads_ is keyed by that. A pad that fails to open is not stored, and its later events find
      // no entry.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (pads_.contains(id)) {
          SDL_GameControllerClose(controller);  // the same pad reported twice
        } else {
          pads_[id].controller = controller;
        }
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
        // Done before the entry is erased, since the list of what to let go of lives in it. Button
        // leaves that set alone, so looping over it here is fine.
        for (SDL_GameControllerButton button : it->second.held) Button(button, false);
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (auto it = pads_.find(event.caxis.which);
          it != pads_.end() && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        // SDL's range is lopsided: 32767 gives exactly 1, but -32768 would fall just below -1
        // without the limit.
        it->second.axes[event.caxis.axis] = std::max(event.caxis.value / 32767.0f, -1.0f);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto it = pads_.find(event.cbutton.which); it != pads_.end()) {
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // A repeated report of a button's state must not hold it twice.
        if (down ? !it->second.held.insert(button).second : it->second.held.erase(button) == 0) {
          return true;
        }
        Button(button, down);
      }
      return true;
    default:
      return false;
  }
}

// One button may act as a feed input, a key or a part of the d-pad. Callers pass only real
// changes, because the feed counts holds.
void Gamepads::Button(SDL_GameControllerButton button, bool down) {
  if (const auto input = PadButtonInput(button)) {
    down ? feed_.Hold(*input, From::kDevice) : feed_.Let(*input, From::kDevice);
  }
  if (const auto key = PadButtonKey(button)) keyboard_.SetKey(*key, down);
  // The d-pad is the game's axis pair, -1, 0 or +1 each.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      dpad_[button] = down;
      break;
    default:
      break;
  }
}

// Compares by size and returns the signed value: pads at 0.4 and -0.7 give -0.7. With no pads it
// gives 0.
float Gamepads::Axis(SDL_GameControllerAxis axis) const {
  float strongest = 0.0f;
  for (const auto& [id, pad] : pads_) {
    if (std::abs(pad.axes[axis]) > std::abs(strongest)) strongest = pad.axes[axis];
  }
  return strongest;
}

glm::vec2 Gamepads::BeforeFrame(float frameSeconds) {
  // After the last pad goes, one more pass runs with every axis reading 0, which centres the
  // sticks and triggers in the feed. Later frames stop here.
  if (pads_.empty() && !wasAttached_) return glm::vec2(0.0f);
  wasAttached_ = !pads_.empty();
  // Gamepads count a stick's y down; the game counts forward and up positive.
  const glm::vec2 move =
      DeadZone({Axis(SDL_CONTROLLER_AXIS_LEFTX), -Axis(SDL_CONTROLLER_AXIS_LEFTY)});
  const glm::vec2 look =
      DeadZone({Axis(SDL_CONTROLLER_AXIS_RIGHTX), -Axis(SDL_CONTROLLER_AXIS_RIGHTY)});
  feed_.SetAxis("Joystick Move X", move.x, From::kDevice);
  feed_.SetAxis("Joystick Move Y", move.y, From::kDevice);
  // Auto-sprint counts how long the move stick is held.
  feed_.SetStick("Joystick Move", move != glm::vec2(0.0f), From::kDevice);
  feed_.SetAxis("Xbox R Trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), From::kDevice);
  feed_.SetAxis("Xbox L Trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), From::kDevice);
  feed_.SetAxis("Xbox Dpad X",
                static_cast<float>(int{dpad_[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]} -
                                   int{dpad_[SDL_CONTROLLER_BUTTON_DPAD_LEFT]}),
                From::kDevice);
  feed_.SetAxis("Xbox Dpad Y",
                static_cast<float>(int{dpad_[SDL_CONTROLLER_BUTTON_DPAD_UP]} -
                                   int{dpad_[SDL_CONTROLLER_BUTTON_DPAD_DOWN]}),
                From::kDevice);
  // A stick is a rate, so it is scaled by the frame's time: 0.5 past the dead zone curves to 0.25,
  // and over 1/60 second turns by 0.25 * 240 / 60 = 1 mouse unit.
  return glm::vec2(Curve(look.x), Curve(look.y)) * kLookPerSecond * frameSeconds;
}

}  // namespace ds
