#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/vec2.hpp>

namespace ds::testing {

// A mouse button going down or up at a point in the window's event units,
// pushed into SDL's queue as the player's hand would press it.
inline void PushMouseButton(Uint32 type, Uint8 button, glm::ivec2 at) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = at.x;
  event.button.y = at.y;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// A left click, pressed and released at one point.
inline void PushClick(glm::ivec2 at) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at);
}

}  // namespace ds::testing
