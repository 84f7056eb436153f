#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ds::bot {

// The campaign's thirty missions, numbered 1 to 30: chapter 1 level 0 is
// mission 1, chapter 2 level 0 mission 11, chapter 3 level 9 mission 30.
inline constexpr int kMissionsPerChapter = 10;
inline constexpr int kLastMission = 30;

struct MissionNumber {
  int chapter = 1;  // 1 to 3
  int level = 0;    // 0 to 9 within the chapter
};

MissionNumber MissionAt(int mission);

// The missions `--missions` names: "A-B" or one number "A", from 1 to 30.
struct MissionRange {
  int first = 1;
  int last = kLastMission;
};

// The range, or nothing with `why` set to what is wrong with the text.
std::optional<MissionRange> ParseMissionRange(std::string_view text, std::string* why);

}  // namespace ds::bot
