#pragma once

namespace ds {

// The chapter's progress after a level is won. `unlocked` is the chapter's
// highest unlocked level index ("UnlockedLevel<chapter>").
struct LevelProgress {
  int unlocked;          // the value to keep; raised only by the highest level
  bool chapterComplete;  // the chapter's last level is done
};

inline constexpr int kLastLevel = 9;

inline LevelProgress CompleteLevel(int levelIndex, int unlocked) {
  if (unlocked < kLastLevel) return {levelIndex == unlocked ? unlocked + 1 : unlocked, false};
  return {unlocked, levelIndex == unlocked};
}

// The rating dialog comes after the first level and every third one (level
// indexes 0, 2, 5, 8) until the player has rated the game.
inline bool OffersRating(int levelIndex, bool rated) {
  return !rated && (levelIndex == 0 || (static_cast<long long>(levelIndex) + 1) % 3 == 0);
}

}  // namespace ds
