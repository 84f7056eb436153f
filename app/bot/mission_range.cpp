/*
 * Turns flat mission numbers into chapter and level pairs and reads a mission range from text,
 * yielding either a range with 1 <= first <= last <= 30 or a reason that quotes the text.
 */
#include "app/bot/mission_range.h"

#include <charconv>

namespace ds::bot {

namespace {

std::optional<int> MissionNumberIn(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that is no digit, so "5x" is refused here because the end
  // was not reached.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace

MissionNumber MissionAt(int mission) {
  // Subtracting 1 first makes the count zero-based: mission 20 gives 19 / 10 + 1 = chapter 2 and
  // 19 % 10 = level 9.
  return {.chapter = (mission - 1) / kMissionsPerChapter + 1,
          .level = (mission - 1) % kMissionsPerChapter};
}

std::optional<MissionRange> ParseMissionRange(std::string_view text, std::string* why) {
  const std::size_t dash = text.find('-');
  // Without a dash, npos takes the whole text, so "7" becomes the range 7 to 7.
  const std::string_view firstText = text.substr(0, dash);
  const std::string_view lastText =
      dash == std::string_view::npos ? firstText : text.substr(dash + 1);
  const std::optional<int> first = MissionNumberIn(firstText);
  const std::optional<int> last = MissionNumberIn(lastText);
  auto refuse = [&](std::string reason) -> std::optional<MissionRange> {
    if (why) *why = "'" + std::string(text) + "': " + std::move(reason);
    return std::nullopt;
  };
  if (!first || !last) return refuse("expected A-B or A, missions from 1 to 30");
  if (*first < 1 || *last > kLastMission) return refuse("missions run from 1 to 30");
  if (*first > *last) return refuse("the first mission comes after the last");
  return MissionRange{*first, *last};
}

}  // namespace ds::bot
