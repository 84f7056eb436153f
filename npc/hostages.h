#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/engine/codec.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/hit.h"

namespace ds {

class Animator;
class NavAgent;

// A hostage in the hostage missions, next to its navigation agent and
// animator. It waits where it was placed until the player has come within
// `RescueRange`; from then on it follows the player while closer than
// `FollowRange`, walking below `WalkDistance` and running beyond, and stands
// facing the player once it has caught up (the agent's stopping distance and
// half a unit). The stand-and-face rule holds before the rescue too.
//
// Each player shot takes `getDamage` and shows the health bar, whose first
// child carries the slider; the bar hides 3.1 s after the last hit. At zero
// health the hostage plays its death, raises `onDie` once and is removed 3 s
// after that first fatal hit. It decides nothing about the mission: a level
// that fails on a dead hostage binds `onDie` to the mission's failure.
//
// Without an object tagged "Player" it has nothing to measure against and
// stays where it is.
class Hostages : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "Hostages";
  static void Describe(TypeBuilder<Hostages>& t);

  enum class State { CHASE = 0, INJURED = 1, IDLE = 2 };

  // Speeds on the navigation mesh, in units a second.
  static constexpr float kWalkSpeed = 1.5f;
  static constexpr float kRunSpeed = 4.0f;
  // How far beyond the agent's stopping distance the hostage counts as caught up.
  static constexpr float kCaughtUpMargin = 0.5f;
  static constexpr float kBarShowSeconds = 3.0f;
  static constexpr float kBarHideWait = 3.1f;
  static constexpr double kRemoveDelay = 3.0;

  // One hit by the player.
  void GetHit();
  // Hides the health bar after `wait` seconds unless a later hit keeps it up.
  Sequence hideBar(float wait);
  // The end of a dead hostage.
  void RemoveHostage();

  void ReceiveHit(const Hit& hit) override;
  void OnFirstFrame() override;
  void OnFrame() override;

  ObjectRef EnemyHealthBar;
  Ref<Animator> Anim;
  float WalkDistance = 0.0f;
  float FollowRange = 0.0f;
  float RescueRange = 0.0f;
  Ref<NavAgent> agent;
  int health = 100;
  bool rescue = false;
  bool alive = true;
  int getDamage = 0;
  float barDelay = kBarShowSeconds;
  ObjectRef Target;
  State state = State::CHASE;
  SceneEvent onDie;

 private:
  void StandFacingPlayer(glm::vec3 player);
  void Follow(float distance);
  void ActOnState(glm::vec3 player);
  void ShowHealth();
  void SetBool(std::string_view name, bool value);
  void SetSpeed(float speed);
  void GoTo(glm::vec3 destination);

  bool removing_ = false;
};

template <>
struct EnumNames<Hostages::State> {
  static constexpr std::array names{"CHASE", "INJURED", "IDLE"};
};

}  // namespace ds
