#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

namespace ds {

// The `Keyboard` service's name of a key ("A", "Alpha1", "Escape"), by the
// key's place on the keyboard (a US layout's letters: WASD stays under the
// left hand on any layout). Nothing for a key the service has no name for.
std::optional<std::string_view> KeyName(SDL_Scancode key);

// The touch-controls layer's inputs a key holds: W holds "Forward", Escape
// "Pause". Most keys hold none.
std::vector<std::string_view> KeyInputs(SDL_Scancode key);

// The input a gamepad button holds, if any.
std::optional<std::string_view> PadButtonInput(SDL_GameControllerButton button);
// The `Keyboard` key a gamepad button stands for: the back button is the
// phone's back key, "Escape".
std::optional<std::string_view> PadButtonKey(SDL_GameControllerButton button);

}  // namespace ds
