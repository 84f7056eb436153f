#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/array.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/template_library.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/fps/hit.h"

namespace ds {

class BodyRemover;
class BulletProjectile;
class CapsuleCollider;
class FPSPlayer;
class GamePlay;
class NpcAi;
class Rigidbody;
class Transform;

// An enemy's health, on its root object next to its NPC AI. Every hit on the
// enemy ends here: from its hit boxes (with the bone that was struck) and from
// the framework's weapons on its main collider (no bone). It shows the floating
// health bar, lets the NPC turn on an attacker, multiplies backstabs, and at
// death counts the kill, pays its reward, may start bullet time or the
// last-kill camera, and turns the body into a ragdoll or a dead model.
//
// The enemy's objects are found by place: the health bar is child 1 of the
// enemy, its fill child 1 of the bar's child 0, the body mesh child 0 of
// child 0. A missing one costs one log line when it is looked for and only
// the step that needs it.
class CharacterDamage : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "CharacterDamage";
  static void Describe(TypeBuilder<CharacterDamage>& t);

  // The one entry for damage. `hitBody` is the bone struck (none for a hit on
  // the main collider); `bodyForce` is accepted and not used: the death force
  // is chosen here.
  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, Transform* attacker,
                   bool isPlayer, bool isExplosion, Rigidbody* hitBody, float bodyForce);
  // A framework hit on the main collider.
  void ReceiveHit(const Hit& hit) override;

  void DeactivateEnemyHealthBar();
  void Die();
  void RagDollDie(Rigidbody* hitBody, float bodyForce);
  Sequence ApplyForce(Rigidbody* body, float force);
  Sequence DelayRagdollActive(Rigidbody* hitBody);
  void RemoveMesh();
  static void CopyTransformsRecurse(Transform& src, Transform& dst);

  void OnEnabled() override;
  void OnFrame() override;

  // Scene fields.
  float hitPoints = 100.0f;
  Ref<NpcAi> AIComponent;
  SceneEvent onDie;
  std::string Path_to_Reward;
  int rewardAmount = 0;
  bool SpawnGunOnDie = false;
  TemplateRef gunItem;
  ObjectRef gunObj;
  float gunStayTime = -1.0f;
  TemplateRef deadReplacement;
  std::string dieSound;
  bool notParent = false;
  bool removeBody = false;
  float bodyStayTime = 15.0f;
  float sloMoDeathChance = 0.0f;
  float sloMoDeathTime = 0.9f;
  bool sloMoBackstab = true;
  float sloMoBackstabTime = 0.9f;
  bool IsZombieChunks = false;
  Array<ObjectRef> Chunks;
  int raymask = 1 << 13;  // a layer mask: layer 13 only

  // Runtime state, read by the hit boxes and by tests.
  float initialHitPoints = 100.0f;
  ObjectRef EnemyHealthBar;
  ObjectRef HealthFillBar;
  glm::vec3 CurrentHealthScale{1.0f};
  Ref<BodyRemover> RemoveBodyComponent;
  std::vector<Ref<Rigidbody>> bodies;  // the ragdoll's bones; fewer than 2: no ragdoll
  bool ragdollActive = false;
  bool ragdollState = false;
  ObjectRef gunInst;
  ObjectRef dead;
  glm::vec3 attackerPos2{0.0f};
  glm::vec3 attackDir2{0.0f};
  bool explosionCheck = false;
  bool died = false;
  bool KilledByExplosion = false;
  bool KilledByHeadShot = false;
  float DistanceToPlayer = 0.0f;

  static constexpr float kProvokeRatio = 0.65f;
  static constexpr float kBackstabMultiplier = 32.0f;
  static constexpr float kKillCameraTimeScale = 0.15f;
  static constexpr int kGrenadeTutorialFailKills = 2;
  static constexpr float kGrenadeTutorialFailDelay = 2.0f;

 private:
  bool hasRagdoll() const { return bodies.size() >= 2; }
  void CollectBodies();
  // The player's object (tagged "Player"), its controller and its capsule;
  // nullptr when missing.
  GameObject* PlayerObject() const;
  FPSPlayer* PlayerController() const;
  CapsuleCollider* PlayerCapsule() const;
  // The mission's kill camera; throws MissingReference when there is none.
  BulletProjectile& KillCamera(GamePlay& mission) const;

  // The steps of a hit and of a death.
  void ShowHealthBar();
  void Provoke(Transform* attacker, bool isPlayer);
  void TakeHealth(float damage, bool isPlayer);
  void CountKill();
  bool StartKillCamera(bool playersShot);
  void FreezeForKillCamera(BulletProjectile& camera);
  void DropBody(Rigidbody* hitBody, bool killCamera);
  float DeathForce();

  // The ragdoll's every-frame halves, and the body's end.
  void SetUpForAnimation();
  void HandToPhysics();
  void DropGun();
  void PlayDieSound();
  void UnregisterNpc();
  void SwapForDeadModel();
  void PushDeadModel(GameObject& model);
  void SwitchBodyRemover(BodyRemover* remover);

  // Runs one step; a missing reference ends that step only, with one log line.
  template <class F>
  void Step(std::string_view operation, F&& step) {
    gameObject().world().Guarded(*this, operation, std::forward<F>(step));
  }
};

}  // namespace ds
