#pragma once

#include <string>
#include <string_view>

namespace ds {

// The analytics texts of a mission: "Level Started 4 Mode ID2". They carry
// the stored level index, never the scene's level slot.
inline constexpr std::string_view kLevelStarted = "Level Started ";
inline constexpr std::string_view kLevelCompleted = "Level Completed ";
inline constexpr std::string_view kLevelFailed = "Level Failed ";

inline std::string MissionEvent(std::string_view what, int level, int chapter) {
  return std::string(what) + std::to_string(level) + " Mode ID" + std::to_string(chapter);
}

}  // namespace ds
