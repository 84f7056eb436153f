#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/engine/codec.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/navigation/nav_agent.h"

namespace ds {

class Collider;
class NpcAttack;
class NpcRegistry;
class NpcSpawner;
class PatrolRoute;
class PhysicsWorld;

enum class NpcState { Idle, Chase, Attack };

template <>
struct EnumNames<NpcState> {
  static constexpr std::array names{"Idle", "Chase", "Attack"};
};

// An enemy's (or ally's) brain. It looks for its target (the player, or the
// NPC that attacked it) within `sightRange` and `fieldOfView` with a clear
// line of sight; a hunting NPC always knows where the player is and walks
// to them. In `attackRange` with the target in sight it stops and lets its
// attack component fire; otherwise it chases, or holds its ground when it
// neither hunts nor has been provoked. With no one to fight it walks its
// `patrol` route, if it has one.
class NpcAi : public Component {
 public:
  static constexpr std::string_view kTypeName = "NpcAi";
  static void Describe(TypeBuilder<NpcAi>& t);

  int factionNum = 1;
  ObjectRef target;
  Ref<NpcAi> targetAIComponent;
  float targetEyeHeight = 1.6f;
  float eyeHeight = 1.6f;
  bool provoked = false;
  bool attackedByPlayer = false;
  bool huntPlayer = true;
  bool ignoreFriendlyFire = false;
  float lastAttackedTime = -1.0f;
  float sightRange = 40.0f;
  float fieldOfView = 120.0f;  // degrees, centred on the facing
  float attackRange = 15.0f;
  float chaseSpeed = 3.5f;
  float backAngle = 120.0f;  // degrees off the facing that count as behind
  NpcState state = NpcState::Idle;
  ObjectRef objectWithAnims;  // the animated model
  Ref<NpcAttack> attackComponent;
  Ref<AudioSource> voice;
  Ref<NavAgent> agent;
  bool spawned = false;
  Ref<NpcSpawner> spawner;
  Ref<PatrolRoute> patrol;           // set by the route that names this NPC
  std::vector<Collider*> colliders;  // the NPC's own hit boxes, taken when enabled

  GameObject* Player() const;
  Animator* animator() const;
  // The player stands behind this NPC (a backstab).
  bool PlayerIsBehind() const;
  // A clear line from the eyes to `object`'s eyes, within sight range and view.
  bool CanSee(const GameObject& object, float objectEyeHeight) const;
  // CanSee as the NPC last looked: its eyes cast their ray every
  // kSightFrames frames (NPCs take turns, so the rays spread over the
  // frames) and at once when it looks at someone new.
  bool Sees(const GameObject& object);
  static constexpr int kSightFrames = 4;
  glm::vec3 EyePosition() const;
  // Where `object`'s eyes are: its camera when it has one (the player, whose
  // origin may be anywhere in its body), else `eyeHeight` above its origin.
  glm::vec3 EyesOf(const GameObject& object, float objectEyeHeight) const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  GameObject* ChooseTarget();
  void Chase(const GameObject& who);
  void Engage(GameObject& who, glm::vec3 aimPoint);
  void HoldStill();
  void Patrol(PatrolRoute& route);
  void Face(glm::vec3 point);
  void Animate();

  // The host's services this NPC asks every frame, looked up once.
  PhysicsWorld& Physics() const;
  NpcRegistry& Registry() const;
  mutable PhysicsWorld* physics_ = nullptr;
  mutable NpcRegistry* registry_ = nullptr;

  // The last look: at whom, in which frame, and what it saw.
  const GameObject* lookedAt_ = nullptr;
  std::int64_t lookedFrame_ = -1;
  bool saw_ = false;
  int sightTurn_ = 0;  // the frame of each kSightFrames in which this NPC looks

  // Where on its patrol route the NPC is: the stop it walks to, which way
  // it goes along a ping-pong route, and when its wait at a stop ends (< 0:
  // walking).
  int patrolStop_ = 0;
  int patrolDirection_ = 1;
  double patrolWaitEnd_ = -1.0;
  const PatrolRoute* patrolling_ = nullptr;  // the route patrolStop_ belongs to

  // The camera EyesOf last found, and on which object (looked up again
  // when the object changes or its camera is gone).
  mutable const GameObject* eyesOwner_ = nullptr;
  mutable Handle eyesOwnerHandle_;
  mutable Ref<Camera> eyes_;
  mutable bool ownerHasEyes_ = false;
  // The animator and its two parameters, looked up when the NPC is enabled,
  // when `objectWithAnims` changes and when the animator goes.
  bool animatorFound_ = false;
  Ref<Animator> animator_;
  GameObject* animatedObject_ = nullptr;
  float* speedParameter_ = nullptr;
  bool* attackingParameter_ = nullptr;
};

}  // namespace ds
