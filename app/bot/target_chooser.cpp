/*
 * Finds the best enemy in one pass, then decides whether the current target is good enough to
 * keep.
 */
#include "app/bot/target_chooser.h"

namespace ds::bot {

std::optional<std::size_t> TargetChooser::Choose(std::span<const Sighting> enemies,
                                                 std::optional<std::size_t> current) const {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    if (!best) {
      best = i;
      continue;
    }
    const Sighting& a = enemies[i];
    const Sighting& b = enemies[*best];
    // Sight outranks distance: an enemy in sight at 20 beats a hidden one at 5.
    if (a.inSight != b.inSight ? a.inSight : a.distance < b.distance) best = i;
  }
  if (!best || !current || *current >= enemies.size()) return best;
  const Sighting& kept = enemies[*current];
  const Sighting& top = enemies[*best];
  // With the best at 10, a current target of the same visibility stays up to 15.
  if (kept.inSight == top.inSight && kept.distance <= top.distance * kKeepShare) return current;
  return best;
}

}  // namespace ds::bot
