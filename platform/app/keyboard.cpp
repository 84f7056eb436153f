/*
 * Checks key names against one fixed list before passing changes to the InputSource, which does
 * the tracking of held, down and up. The list is built on first use and then shared by every
 * keyboard.
 */
#include "platform/app/keyboard.h"

#include <algorithm>
#include <string>

namespace ds {

void Keyboard::SetKey(std::string_view key, bool held) {
  if (IsKeyName(key)) keys_.SetButton(key, held);
}

bool Keyboard::IsKeyName(std::string_view key) {
  // The match is exact, case included: "A" is a key and "a" is not.
  const std::vector<std::string_view>& names = KeyNames();
  return std::find(names.begin(), names.end(), key) != names.end();
}

const std::vector<std::string_view>& Keyboard::KeyNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out{
        "Escape",      "Delete",       "Backspace", "Return",     "Space",     "Tab",
        "UpArrow",     "DownArrow",    "LeftArrow", "RightArrow", "LeftShift", "RightShift",
        "LeftControl", "RightControl", "LeftAlt",   "RightAlt",   "Insert",    "Home",
        "End",         "PageUp",       "PageDown"};
    // Letters, the number row and the function keys, spelled once here.
    static const std::vector<std::string> generated = [] {
      std::vector<std::string> keys;
      for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
      // The number row gives "Alpha0" to "Alpha9", while the function keys below start at "F1".
      for (int d = 0; d <= 9; ++d) keys.push_back("Alpha" + std::to_string(d));
      for (int f = 1; f <= 12; ++f) keys.push_back("F" + std::to_string(f));
      return keys;
    }();
    // The views point into the strings of `generated`, so it must be static and stay unchanged;
    // growing it after this point could move the strings and leave the views dangling.
    for (const std::string& key : generated) out.emplace_back(key);
    return out;
  }();
  return names;
}

}  // namespace ds
