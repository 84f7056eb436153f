/*
 * Holds the fixed tables that translate keys and gamepad buttons into names, and the lookups over
 * them. A key has two separate translations: KeyName gives its one name for the Keyboard service,
 * and KeyInputs gives the game inputs it holds. Gamepad buttons are split the same way between
 * PadButtonInput and PadButtonKey. The returned views point at literals or at strings that live
 * until the program ends, so callers may keep them as map keys.
 */
#include "platform/window/input/key_bindings.h"

#include <array>
#include <string>

namespace ds {

namespace {

// Pairs a key with a name that follows no pattern; keys whose names can be computed are left to
// SpelledKeys.
struct NamedKey {
  SDL_Scancode key;
  std::string_view name;
};

// The size has to match the rows here and in the tables below. Too many rows do not compile, but
// too few leave zeroed entries at the end, which would match SDL_SCANCODE_UNKNOWN with an empty
// name.
constexpr std::array<NamedKey, 21> kNamedKeys{{
    {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_DELETE, "Delete"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_RETURN, "Return"},
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_UP, "UpArrow"},
    {SDL_SCANCODE_DOWN, "DownArrow"},
    {SDL_SCANCODE_LEFT, "LeftArrow"},
    {SDL_SCANCODE_RIGHT, "RightArrow"},
    {SDL_SCANCODE_LSHIFT, "LeftShift"},
    {SDL_SCANCODE_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, "LeftControl"},
    {SDL_SCANCODE_RCTRL, "RightControl"},
    {SDL_SCANCODE_LALT, "LeftAlt"},
    {SDL_SCANCODE_RALT, "RightAlt"},
    {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PageUp"},
    {SDL_SCANCODE_PAGEDOWN, "PageDown"},
}};

// Letters, digits and function keys, spelled as the Keyboard service does.
const std::vector<std::string>& SpelledKeys() {
  // Built once on first use and not changed afterwards, which keeps views into the strings valid.
  // KeyName depends on the order: letters at 0 to 25, "Alpha0" to "Alpha9" at 26 to 35, and "F1"
  // to "F12" at 36 to 47.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (char c = 'A'; c <= 'Z'; ++c) all.emplace_back(1, c);
    for (int d = 0; d <= 9; ++d) all.push_back("Alpha" + std::to_string(d));
    for (int f = 1; f <= 12; ++f) all.push_back("F" + std::to_string(f));
    return all;
  }();
  return names;
}

// One row is one binding. Several keys may share an input, as W and the up arrow share "Forward",
// and a key could hold several inputs by having several rows.
struct KeyInput {
  SDL_Scancode key;
  std::string_view input;
};

// The key map of docs/input.md.
constexpr std::array<KeyInput, 34> kKeyInputs{{
    {SDL_SCANCODE_W, "Forward"},
    {SDL_SCANCODE_UP, "Forward"},
    {SDL_SCANCODE_S, "Back"},
    {SDL_SCANCODE_DOWN, "Back"},
    {SDL_SCANCODE_A, "Left"},
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_D, "Right"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_SPACE, "Jump"},
    {SDL_SCANCODE_C, "Crouch"},
    {SDL_SCANCODE_LCTRL, "Crouch"},
    {SDL_SCANCODE_RCTRL, "Crouch"},
    {SDL_SCANCODE_LSHIFT, "Sprint"},
    {SDL_SCANCODE_R, "Reload"},
    {SDL_SCANCODE_G, "Throw Grenade"},
    {SDL_SCANCODE_E, "Use"},
    {SDL_SCANCODE_V, "Melee Attack"},
    {SDL_SCANCODE_B, "Fire Mode"},
    {SDL_SCANCODE_F, "Toggle Flashlight"},
    {SDL_SCANCODE_T, "Bullet Time"},
    {SDL_SCANCODE_Q, "Select Previous Weapon"},
    {SDL_SCANCODE_TAB, "Select Next Weapon"},
    {SDL_SCANCODE_ESCAPE, "Pause"},
    {SDL_SCANCODE_1, "Select Weapon 1"},
    {SDL_SCANCODE_2, "Select Weapon 2"},
    {SDL_SCANCODE_3, "Select Weapon 3"},
    {SDL_SCANCODE_4, "Select Weapon 4"},
    {SDL_SCANCODE_5, "Select Weapon 5"},
    {SDL_SCANCODE_6, "Select Weapon 6"},
    {SDL_SCANCODE_7, "Select Weapon 7"},
    {SDL_SCANCODE_8, "Select Weapon 8"},
    {SDL_SCANCODE_9, "Select Weapon 9"},
    {SDL_SCANCODE_0, "Select Weapon 0"},
    {SDL_SCANCODE_H, "Help"},
}};

// Unlike keys, a button can have just one input: the lookup stops at the first matching row, so a
// second row for the same button would have no effect.
struct PadInput {
  SDL_GameControllerButton button;
  std::string_view input;
};

// The gamepad map of docs/input.md (the d-pad is an axis pair, read apart).
constexpr std::array<PadInput, 8> kPadInputs{{
    {SDL_CONTROLLER_BUTTON_A, "Jump"},
    {SDL_CONTROLLER_BUTTON_B, "Crouch"},
    {SDL_CONTROLLER_BUTTON_X, "Reload"},
    {SDL_CONTROLLER_BUTTON_Y, "Use"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Throw Grenade"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Select Next Weapon"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Sprint"},
    {SDL_CONTROLLER_BUTTON_START, "Pause"},
}};

}  // namespace

// Tries the irregular names first, then computes an index into the spelled ones from the key's
// distance to the start of its run.
std::optional<std::string_view> KeyName(SDL_Scancode key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  const std::vector<std::string>& spelled = SpelledKeys();
  // D is 3 past A and finds index 3. The digits below skip "Alpha0" at 26, so the 3 key finds 26 +
  // 1 + 2 = 29, "Alpha3".
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return spelled[key - SDL_SCANCODE_A];
  // SDL counts the number row 1 to 9, then 0.
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) return spelled[26 + 1 + key - SDL_SCANCODE_1];
  // SDL places 0 after 9, while the list has "Alpha0" first, so this key needs its own case.
  if (key == SDL_SCANCODE_0) return spelled[26];
  // F5 is 4 past F1 and finds 36 + 4 = 40, "F5".
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12) return spelled[36 + key - SDL_SCANCODE_F1];
  return std::nullopt;
}

// Goes through the whole table, without stopping at a match, and returns the inputs in table
// order. An unbound key gives an empty list, so a caller's loop over it does nothing.
std::vector<std::string_view> KeyInputs(SDL_Scancode key) {
  std::vector<std::string_view> inputs;
  for (const KeyInput& bound : kKeyInputs) {
    if (bound.key == key) inputs.push_back(bound.input);
  }
  return inputs;
}

std::optional<std::string_view> PadButtonInput(SDL_GameControllerButton button) {
  for (const PadInput& bound : kPadInputs) {
    if (bound.button == button) return bound.input;
  }
  return std::nullopt;
}

// The back button has a key name but no row in kPadInputs, so it reaches the game through the
// Keyboard service alone.
std::optional<std::string_view> PadButtonKey(SDL_GameControllerButton button) {
  if (button == SDL_CONTROLLER_BUTTON_BACK) return "Escape";
  return std::nullopt;
}

}  // namespace ds
