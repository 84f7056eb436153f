#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/bot/enemy_spotter.h"
#include "app/bot/path_walker.h"
#include "app/bot/player_view.h"
#include "app/bot/target_chooser.h"
#include "app/bot/view_turner.h"
#include "platform/engine/object_ref.h"
#include "platform/scenario/touch_steps.h"

namespace ds {
class Camera;
}

namespace ds::bot {

enum class Outcome { kCleared, kFailed, kTimeOver, kStuck, kNotReached };
std::string_view OutcomeName(Outcome outcome);

struct MissionResult {
  Outcome outcome = Outcome::kStuck;
  double gameSeconds = 0.0;
  int kills = 0;
  int headshots = 0;
  std::string note;  // what stopped a mission that was not cleared
};

// One attempt at a mission, from its objective dialog to the dialog that
// ends it, played through the touch controls: it starts the mission, taps
// through intros and tutorials, fights the nearest enemy it sees (walking
// there along a navigation path, turning the view onto a hit box, firing
// while the crosshair is on one), throws grenades into groups, uses a medkit
// when low, and once the HUD's kill count reaches its target walks to the
// level's "waypoint" markers in turn.
class MissionPlayer {
 public:
  // A mission with no outcome after this long is given up.
  static constexpr double kLongestMission = 600.0;
  static constexpr float kFightRange = 18.0f;
  static constexpr float kLowHealth = 0.4f;
  static constexpr std::size_t kGoOnButtonCount = 16;

  explicit MissionPlayer(PlayerView& view);

  MissionResult Play();

 private:
  struct Hud {
    std::optional<int> kills;
    std::optional<int> killTarget;
    bool controls = true;
  };

  std::optional<Outcome> OutcomeShown() const;
  bool TapThrough();
  Hud ReadHud() const;
  void Act(const Hud& hud);
  bool Fight(GameObject& player, const Camera& camera);
  void FireIfOnTarget(const Camera& camera, const GameObject& player);
  void FireIfOn(const Camera& camera, const GameObject& player, const GameObject& thing);
  void PressFire(bool onTarget);
  void WalkTo(GameObject& player, const Camera& camera, glm::vec3 goal);
  bool BreakWhatBlocks(const GameObject& player, const Camera& camera, glm::vec3 heading,
                       bool stuck);
  bool ThrowIntoGroup(const Camera& camera, bool tutorial);
  void FollowWaypoints(GameObject& player, const Camera& camera);
  bool TakePickup(GameObject& player, const Camera& camera);
  void Heal();
  void LetGo();
  void CountHeadshots();

  PlayerView& view_;
  TouchSteps touch_;
  ViewTurner turner_;
  PathWalker walker_;
  EnemySpotter spotter_;
  TargetChooser chooser_;
  std::optional<std::size_t> target_;
  ObjectRef targetRoot_;
  std::vector<ObjectRef> waypoints_;
  std::vector<ObjectRef> reached_;
  std::array<int, kGoOnButtonCount> nextTapFrame_{};
  ObjectRef player_;
  std::vector<ObjectRef> pickups_;
  std::vector<ObjectRef> leftPickups_;
  ObjectRef pickupGoal_;
  int pickupSearch_ = 0;
  int pickupUntil_ = 0;
  ObjectRef detour_;  // what to break on the way to an unreachable goal
  int nextReachCheck_ = 0;
  int forgetReachedFrame_ = 0;
  glm::vec3 anchor_{0.0f};  // where the player last stood a while ago
  int anchorFrame_ = 0;
  std::vector<glm::vec3> groundPositions_;
  int framesAiming_ = 0;
  int frame_ = 0;
  int waypointSearch_ = 0;
  int nextThrowFrame_ = 0;
  bool fireHeld_ = false;
  bool headshotShown_ = false;
  int headshotEdges_ = 0;
};

}  // namespace ds::bot
