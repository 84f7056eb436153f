/*
 * Checks the fixed tables that turn SDL keys and gamepad buttons into key names and game inputs.
 * Sample entries are compared one by one, and sweeps over the whole SDL range make sure that
 * whatever the tables give is known to the Keyboard service or to FindTouchInput.
 */
#include "platform/window/input/key_bindings.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/app/keyboard.h"
#include "platform/fps/input_names.h"

namespace ds {
namespace {

TEST(KeyBindingsTest, NamesKeysAsTheKeyboardServiceSpellsThem) {
  // SDL puts the scancode of 0 after that of 9, so counting up from 1 would wrongly name it
  // Alpha10.
  const std::pair<SDL_Scancode, std::string_view> cases[] = {
      {SDL_SCANCODE_A, "A"},         {SDL_SCANCODE_Z, "Z"},
      {SDL_SCANCODE_1, "Alpha1"},    {SDL_SCANCODE_9, "Alpha9"},
      {SDL_SCANCODE_0, "Alpha0"},    {SDL_SCANCODE_F1, "F1"},
      {SDL_SCANCODE_F12, "F12"},     {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_UP, "UpArrow"},  {SDL_SCANCODE_LCTRL, "LeftControl"},
      {SDL_SCANCODE_SPACE, "Space"}, {SDL_SCANCODE_DELETE, "Delete"},
  };
  for (const auto& [key, name] : cases) {
    EXPECT_EQ(KeyName(key), name) << SDL_GetScancodeName(key);
  }
  EXPECT_EQ(KeyName(SDL_SCANCODE_KP_ENTER), std::nullopt);
  // Keys without a name are skipped; the sweep only rules out names the service doesn't know.
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
    const auto name = KeyName(static_cast<SDL_Scancode>(key));
    if (name) {
      EXPECT_TRUE(Keyboard::IsKeyName(*name)) << *name;
    }
  }
}

TEST(KeyBindingsTest, EveryBoundInputIsOneTheGameReads) {
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
    for (std::string_view input : KeyInputs(static_cast<SDL_Scancode>(key))) {
      EXPECT_EQ(FindTouchInput(input), TouchInputKind::kButton) << input;
    }
  }
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    if (auto input = PadButtonInput(static_cast<SDL_GameControllerButton>(button))) {
      EXPECT_EQ(FindTouchInput(*input), TouchInputKind::kButton) << *input;
    }
  }
  // The sweeps above would also pass with empty tables, so a few bindings are pinned here.
  EXPECT_EQ(KeyInputs(SDL_SCANCODE_W), std::vector<std::string_view>{"Forward"});
  EXPECT_EQ(KeyInputs(SDL_SCANCODE_ESCAPE), std::vector<std::string_view>{"Pause"});
  EXPECT_EQ(KeyInputs(SDL_SCANCODE_5), std::vector<std::string_view>{"Select Weapon 5"});
}

}  // namespace
}  // namespace ds
