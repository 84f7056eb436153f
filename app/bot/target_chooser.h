#pragma once

#include <optional>
#include <span>

namespace ds::bot {

// A live enemy as the player sees it this moment.
struct Sighting {
  float distance = 0.0f;
  bool inSight = false;  // a clear line from the eye to one of its hit boxes
};

// Which enemy to fight: the nearest one in sight, else the nearest one at
// all (to walk towards). The current target is kept while it is still the
// right kind (in sight when any is) and not much farther than the best, so
// that the view does not flick between two enemies at nearly one distance.
class TargetChooser {
 public:
  // How much farther than the best the current target may be and stay.
  static constexpr float kKeepShare = 1.5f;

  std::optional<std::size_t> Choose(std::span<const Sighting> enemies,
                                    std::optional<std::size_t> current) const;
};

}  // namespace ds::bot
