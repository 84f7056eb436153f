/*
 * Picks the one known name near enough to a misspelt one to be worth suggesting. ClosestName
 * measures the candidates with EditDistance and keeps the nearest within a limit that grows with
 * length; DidYouMean turns that result into text for a message.
 */
#include "platform/engine/closest_name.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace ds {

namespace {

char Fold(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance on two rows: names are short, so this is cheap.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // previous[j - 1] is the cost without these two letters; letters that differ only in case
      // add nothing.
      const std::size_t substitution = previous[j - 1] + (Fold(a[i - 1]) == Fold(b[j - 1]) ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::optional<std::string> ClosestName(std::string_view wanted,
                                       const std::vector<std::string_view>& candidates) {
  std::optional<std::string> best;
  std::size_t bestDistance = 0;
  bool tied = false;
  for (std::string_view candidate : candidates) {
    const std::size_t distance = EditDistance(wanted, candidate);
    // Lengths 6 and 9 allow 3 edits; two names of five letters or fewer allow 1.
    const std::size_t limit =
        std::max<std::size_t>(1, std::max(wanted.size(), candidate.size()) / 3);
    // The skip is case-sensitive, so "Player" can still be suggested for "player", at distance 0.
    if (candidate == wanted || distance > limit) continue;
    if (!best || distance < bestDistance) {
      best = std::string(candidate);
      bestDistance = distance;
      tied = false;
    } else if (distance == bestDistance) {
      tied = true;
    }
  }
  // A nearer candidate clears an earlier tie; a nearest name listed twice ties with itself.
  if (tied) return std::nullopt;
  return best;
}

std::string DidYouMean(std::string_view wanted, const std::vector<std::string_view>& candidates) {
  auto closest = ClosestName(wanted, candidates);
  return closest ? " (did you mean '" + *closest + "'?)" : "";
}

}  // namespace ds
