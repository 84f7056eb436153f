/*
 * Builds the save keys that contain a number by joining prefix, number and an optional suffix.
 * Numbers are not range-checked: a negative one simply puts its minus sign in the name.
 */
#include "core/save_keys.h"

#include <string>
#include <string_view>

namespace ds::keys {
namespace {

IntKey Numbered(std::string_view prefix, int number, std::string_view suffix = "") {
  std::string name(prefix);
  name += std::to_string(number);
  name += suffix;
  // The fallback is left out and so value-initialised, which makes an absent key read 0.
  return IntKey{std::move(name)};
}

}  // namespace

IntKey UnlockedLevel(int chapter) {
  return Numbered("UnlockedLevel", chapter);
}
IntKey ChapterLevel10Played(int chapter) {
  return Numbered("Chapter", chapter, "_Level10Played");
}
IntKey GunUnlocked(int gun) {
  // Both pieces are part of the stored name; changing either leaves values saved under the old
  // name unread.
  return Numbered("Gun", gun, "Unlocked");
}
IntKey GunLevel(int gun) {
  return Numbered("Gun", gun, "Level");
}
IntKey Stability(int gun) {
  return Numbered("Stability", gun);
}
IntKey Damage(int gun) {
  return Numbered("Damage", gun);
}
IntKey Magazine(int gun) {
  return Numbered("Magazine", gun);
}
IntKey Range(int gun) {
  return Numbered("Range", gun);
}
IntKey Car(int item) {
  return Numbered("Car", item);
}

}  // namespace ds::keys
