#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

// The known name closest to a misspelt one, for "did you mean 'Y'?" hints:
// the candidate other than the name itself with the fewest single-character
// edits (case-insensitive), if that is at most a third of the longer name's length (at least 1) and
// no other candidate ties with it. Empty when nothing is close.
std::optional<std::string> ClosestName(std::string_view wanted,
                                       const std::vector<std::string_view>& candidates);

// " (did you mean 'Y'?)" for the closest candidate, or "" when none is close.
std::string DidYouMean(std::string_view wanted, const std::vector<std::string_view>& candidates);

}  // namespace ds
