// An enemy's health: the hit, the health bar, provocation, backstabs and the
// kill. What the body does at death is in character_damage_body.cpp.
#include "combat/character_damage.h"

#include <glm/geometric.hpp>

#include "combat/bullet_projectile.h"
#include "combat/zombie_died.h"
#include "core/static_variables.h"
#include "mission/game_play.h"
#include "platform/engine/clock.h"
#include "platform/engine/host.h"
#include "platform/engine/random.h"
#include "platform/fps/body_remover.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/movement_controller.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_attack.h"
#include "platform/fps/npc_registry.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {

void CharacterDamage::Describe(TypeBuilder<CharacterDamage>& t) {
  t.Field("hitPoints", &CharacterDamage::hitPoints)
      .Field("AIComponent", &CharacterDamage::AIComponent)
      .Field("onDie", &CharacterDamage::onDie)
      .Field("Path_to_Reward", &CharacterDamage::Path_to_Reward)
      .Field("rewardAmount", &CharacterDamage::rewardAmount)
      .Field("SpawnGunOnDie", &CharacterDamage::SpawnGunOnDie)
      .Field("gunItem", &CharacterDamage::gunItem)
      .Field("gunObj", &CharacterDamage::gunObj)
      .Field("gunStayTime", &CharacterDamage::gunStayTime)
      .Field("deadReplacement", &CharacterDamage::deadReplacement)
      .Field("dieSound", &CharacterDamage::dieSound)
      .Field("notParent", &CharacterDamage::notParent)
      .Field("removeBody", &CharacterDamage::removeBody)
      .Field("bodyStayTime", &CharacterDamage::bodyStayTime)
      .Field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance)
      .Field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime)
      .Field("sloMoBackstab", &CharacterDamage::sloMoBackstab)
      .Field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime)
      .Field("IsZombieChunks", &CharacterDamage::IsZombieChunks)
      .Field("Chunks", &CharacterDamage::Chunks)
      .Field("raymask", &CharacterDamage::raymask)
      .Field("died", &CharacterDamage::died)
      .Field("ragdollActive", &CharacterDamage::ragdollActive)
      .Field("KilledByExplosion", &CharacterDamage::KilledByExplosion)
      .Field("KilledByHeadShot", &CharacterDamage::KilledByHeadShot)
      .Field("DistanceToPlayer", &CharacterDamage::DistanceToPlayer)
      .Op("DeactivateEnemyHealthBar", &CharacterDamage::DeactivateEnemyHealthBar)
      .Op("Die", &CharacterDamage::Die)
      .Op("RemoveMesh", &CharacterDamage::RemoveMesh);
}

void CharacterDamage::OnEnabled() {
  RemoveBodyComponent = gameObject().GetComponent<BodyRemover>();
  // A living enemy is never removed; death switches the remover on again.
  if (removeBody && RemoveBodyComponent) RemoveBodyComponent->Off();
  if (!AIComponent) AIComponent = gameObject().GetComponent<NpcAi>();
  initialHitPoints = hitPoints;
  CollectBodies();
  KilledByExplosion = false;
  EnemyHealthBar = gameObject().child(1);
  HealthFillBar = nullptr;
  Step("OnEnabled", [&] {
    if (!EnemyHealthBar) ThrowMissing("no health bar (child 1 of the enemy): it is not shown");
    EnemyHealthBar->SetActive(false);
    GameObject* frame = EnemyHealthBar->child(0);
    HealthFillBar = frame ? frame->child(1) : nullptr;
    if (!HealthFillBar) {
      ThrowMissing("no health fill (child 1 of child 0 of '" + EnemyHealthBar->Path() +
                   "'): the bar shows no health");
    }
  });
}

// The bones shown in the enemy's own tree, whether or not the tree is live
// yet: its children are enabled after this component.
void CharacterDamage::CollectBodies() {
  bodies.clear();
  for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    const GameObject* o = &body->gameObject();
    while (o != &gameObject() && o->activeSelf()) o = o->parent();
    if (o == &gameObject()) bodies.push_back(body);
  }
}

void CharacterDamage::ReceiveHit(const Hit& hit) {
  Transform* attacker = hit.attacker ? &hit.attacker->transform() : nullptr;
  ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, attacker, hit.fromPlayer,
              hit.explosion, nullptr, static_cast<float>(hit.force));
}

void CharacterDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                  Transform* attacker, bool isPlayer, bool isExplosion,
                                  Rigidbody* hitBody, float /*bodyForce*/) {
  if (hitPoints <= 0.0f) return;  // a dead enemy takes no more hits
  ShowHealthBar();
  if (!isExplosion) Provoke(attacker, isPlayer);
  TakeHealth(damage, isPlayer);
  explosionCheck = isExplosion;
  attackerPos2 = attackerPos;
  attackDir2 = attackDir;
  if (NpcAi* ai = AIComponent.Get()) ai->lastAttackedTime = static_cast<float>(time().time());
  if (hitPoints > 0.0f) return;

  CountKill();
  const bool killCamera = StartKillCamera(isPlayer && !isExplosion);
  onDie.Raise();
  Step("ApplyDamage", [&] {
    ZombieDied* payer = gameObject().world().FindObjectOfType<ZombieDied>();
    if (!payer) ThrowMissing("no ZombieDied in the scene: the kill pays nothing");
    payer->Reward(Path_to_Reward, rewardAmount);
  });
  if (NpcAi* ai = AIComponent.Get()) {
    if (AudioSource* voice = ai->voice.Get()) voice->Stop();
  }
  // The roll comes first, so every death draws the same amount of randomness.
  if (sloMoDeathChance >= random().Value() && isPlayer) {
    Step("ApplyDamage", [&] {
      FPSPlayer* player = PlayerController();
      if (!player) ThrowMissing("no player controller for the kill's bullet time");
      player->StartBulletTime(sloMoDeathTime);
    });
  }
  DropBody(hitBody, killCamera);
}

void CharacterDamage::DeactivateEnemyHealthBar() {
  if (GameObject* bar = EnemyHealthBar.Get()) bar->SetActive(false);
}

// Every hit keeps the bar up for a second of its own; none is cancelled, so
// the bar goes one second after the earliest hit still pending. The fill
// shows the health before this hit: the first hit still shows a full bar.
void CharacterDamage::ShowHealthBar() {
  if (GameObject* bar = EnemyHealthBar.Get()) bar->SetActive(true);
  Invoke("DeactivateEnemyHealthBar", 1.0);
  if (GameObject* fill = HealthFillBar.Get()) {
    const glm::vec3 scale = fill->transform().localScale();
    CurrentHealthScale = {hitPoints / initialHitPoints, scale.y, scale.z};
    fill->transform().SetLocalScale(CurrentHealthScale);
  }
}

// An NPC that stands its ground turns on whoever has worn it below 65 %,
// judged before this hit: an NPC of another faction, or the player. Blasts
// provoke no one.
void CharacterDamage::Provoke(Transform* attacker, bool isPlayer) {
  NpcAi* ai = AIComponent.Get();
  if (!ai || ai->provoked || hitPoints / initialHitPoints >= kProvokeRatio) return;
  if (!attacker || ai->huntPlayer) return;
  if (!isPlayer) {
    NpcAi* other = attacker->gameObject().GetComponent<NpcAi>();
    if (!other || other->factionNum == ai->factionNum) return;
    ai->target = &attacker->gameObject();
    ai->targetAIComponent = other;
    ai->targetEyeHeight = other->eyeHeight;
    ai->provoked = true;
    return;
  }
  if (ai->ignoreFriendlyFire) return;
  GameObject* player = PlayerObject();
  if (!player) return;
  ai->target = player;
  if (const CapsuleCollider* capsule = PlayerCapsule())
    ai->targetEyeHeight = 0.25f * capsule->height;
  ai->attackedByPlayer = true;
  ai->provoked = true;
  ai->targetAIComponent = nullptr;
}

// Whether the hit kills is judged on its plain damage, so a backstab that
// would not kill by plain damage can still drive the health below 0.
void CharacterDamage::TakeHealth(float damage, bool isPlayer) {
  if (hitPoints - damage <= 0.0f) {
    hitPoints = 0.0f;
    return;
  }
  bool backstab = false;
  // Only the player stabs: another NPC's bullet or a blast that lands while
  // the player stands behind with a knife is an ordinary hit.
  if (NpcAi* ai = AIComponent.Get(); ai && isPlayer && ai->PlayerIsBehind()) {
    GameObject* player = PlayerObject();
    const WeaponSet* weapons = player ? player->GetComponentInChildren<WeaponSet>() : nullptr;
    const WeaponBehaviour* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    backstab = weapon && (weapon->meleeSwingDelay > 0.0f || weapon->meleeActive);
  }
  if (!backstab) {
    hitPoints -= damage;
    return;
  }
  hitPoints -= kBackstabMultiplier * damage;
  if (!sloMoBackstab) return;
  Step("ApplyDamage", [&] {
    FPSPlayer* player = PlayerController();
    if (!player) ThrowMissing("no player controller for the backstab's bullet time");
    player->StartBulletTime(sloMoBackstabTime);
  });
}

// The first death only: the mission counts the kill, and on the grenade
// tutorial a kill that is not the third fails the tutorial two seconds later.
void CharacterDamage::CountKill() {
  if (died) return;
  died = true;
  DeactivateEnemyHealthBar();
  Step("ApplyDamage", [&] {
    GamePlay* mission = GamePlay::instance(host());
    if (!mission) ThrowMissing("no mission controller: the kill is not counted");
    mission->UpdateKills();
    if (mission->SelectedLevels == GamePlay::kTutorialSlot &&
        StaticVariables::Of(host()).isGrenadeTutorialActive &&
        mission->Enemieskilled <= kGrenadeTutorialFailKills) {
      mission->Invoke("LevelFailed_NoGrenadeKill", kGrenadeTutorialFailDelay);
    }
  });
}

// The kill at or past the mission's target, made by the player alone (no
// blast, no NPC's bullet on the body or in the killing hit), drops no gun;
// made from farther than the kill camera's limit it starts the camera, which
// plays once a mission: later far kills die as usual. True when this kill
// started it.
bool CharacterDamage::StartKillCamera(bool playersShot) {
  if (!StaticVariables::Of(host()).isLastEnemy || KilledByExplosion || !playersShot) return false;
  SpawnGunOnDie = false;
  bool starts = false;
  Step("ApplyDamage", [&] {
    GamePlay* mission = GamePlay::instance(host());
    if (!mission) ThrowMissing("no mission controller for the kill camera");
    BulletProjectile& camera = KillCamera(*mission);
    const FPSPlayer* player = PlayerController();
    if (!player) ThrowMissing("no player controller to measure the last kill from");
    DistanceToPlayer = glm::distance(transform().position(), player->transform().position());
    starts = DistanceToPlayer > camera.upperDistanceLimit && !camera.flightStarted();
    if (starts) FreezeForKillCamera(camera);
  });
  return starts;
}

// The player is held out of the fight and the enemy frozen in its pose while
// the bullet flies.
void CharacterDamage::FreezeForKillCamera(BulletProjectile& camera) {
  if (FPSPlayer* player = PlayerController()) {
    player->invulnerable = true;
    player->ShowCrosshair(false);
  }
  Step("ApplyDamage", [&] {
    NpcAi& ai = *AIComponent;
    if (Animator* anim = ai.animator()) anim->SetEnabled(false);
    if (NpcAttack* attack = ai.attackComponent.Get()) attack->SetEnabled(false);
    ai.StopAllSequences();
    if (NavAgent* agent = ai.agent.Get()) agent->SetEnabled(false);
    ai.SetEnabled(false);
  });
  Step("ApplyDamage", [&] {
    WeaponBehaviour* weapon = camera.WeaponSetComponent->CurrentWeapon();
    if (!weapon) ThrowMissing("the player holds no weapon to hide for the kill camera");
    weapon->weaponObj->SetActive(false);
  });
  Step("ApplyDamage", [&] { GamePlay::instance(host())->LastBulletAnim->SetActive(true); });
  host().clock().SetTimeScale(kKillCameraTimeScale);
}

void CharacterDamage::DropBody(Rigidbody* hitBody, bool killCamera) {
  if (!hasRagdoll()) {
    Die();
    return;
  }
  if (ragdollActive) return;
  if (killCamera) {
    StartSequence(DelayRagdollActive(hitBody), "DelayRagdollActive");
    return;
  }
  RagDollDie(hitBody, DeathForce());
}

// A headshot kill falls with the mission's headshot force, any other with the
// push of the player's current weapon. Without either the body still falls.
float CharacterDamage::DeathForce() {
  float force = 0.0f;
  Step("ApplyDamage", [&] {
    GamePlay* mission = GamePlay::instance(host());
    if (!mission) ThrowMissing("no mission controller for the death force");
    if (KilledByHeadShot) {
      force = mission->HeadShot_BulletForce;
    } else {
      WeaponBehaviour* weapon = KillCamera(*mission).WeaponSetComponent->CurrentWeapon();
      if (!weapon) ThrowMissing("the player holds no weapon for the death force");
      force = static_cast<float>(weapon->force);
    }
  });
  return force;
}

BulletProjectile& CharacterDamage::KillCamera(GamePlay& mission) const {
  return *mission._BulletProjectile;
}

GameObject* CharacterDamage::PlayerObject() const {
  return host().Service<NpcRegistry>().Player(host().world());
}

FPSPlayer* CharacterDamage::PlayerController() const {
  GameObject* player = PlayerObject();
  return player ? player->GetComponent<FPSPlayer>() : nullptr;
}

CapsuleCollider* CharacterDamage::PlayerCapsule() const {
  GameObject* player = PlayerObject();
  if (!player) return nullptr;
  if (auto* movement = player->GetComponent<MovementController>(); movement && movement->capsule) {
    return movement->capsule.Get();
  }
  return player->GetComponent<CapsuleCollider>();
}

}  // namespace ds
