#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "app/bot/target_chooser.h"
#include "platform/engine/object_ref.h"

namespace ds {
class GameObject;
class Host;
}  // namespace ds

namespace ds::bot {

// The enemies a player can make out: whatever stands with hit boxes on it
// and moves of its own accord (a live NPC; a body that fell no longer does).
// The scene is searched for them every half second, their state read every
// frame; a clear line to a hit box, by ray cast from the eye, is sight.
class EnemySpotter {
 public:
  static constexpr int kSearchFrames = 30;

  struct Enemy {
    ObjectRef root;   // the NPC
    ObjectRef head;   // its hit box named "Head", if any
    ObjectRef torso;  // the hit box at the middle of its height
  };

  explicit EnemySpotter(Host& host);

  // Reads the scene again when due (or when `now`), then who lives and who
  // is in sight from `eye`, ignoring `player`.
  void Look(glm::vec3 eye, const GameObject* player, bool now = false);

  const std::vector<Enemy>& enemies() const { return live_; }
  const std::vector<Sighting>& sightings() const { return sightings_; }
  // Whether a hit box of enemy `i` is clear of cover from `eye`, and where.
  bool ClearShot(std::size_t i, glm::vec3 eye, const GameObject* player, glm::vec3* aim) const;
  // The live enemy a collider's object belongs to, or nothing.
  std::optional<std::size_t> OwnerOf(const GameObject& part) const;

 private:
  void Search();
  bool Lives(const Enemy& enemy) const;
  bool LineTo(glm::vec3 eye, const GameObject& part, const GameObject& root,
              const GameObject* player) const;

  Host& host_;
  std::vector<Enemy> all_;
  std::vector<Enemy> live_;
  std::vector<Sighting> sightings_;
  int sinceSearch_ = kSearchFrames;
};

}  // namespace ds::bot
