// The enemy's body: bones held for animation while it lives, handed to
// physics at death, the dropped gun, the death push, the body's chunks and
// the dead-model swap for enemies without a ragdoll.
#include <glm/geometric.hpp>

#include "combat/bullet_projectile.h"
#include "combat/character_damage.h"
#include "mission/game_play.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/host.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/fps/body_remover.h"
#include "platform/fps/map_marker.h"
#include "platform/fps/movement_controller.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/npc_attack.h"
#include "platform/fps/npc_registry.h"
#include "platform/fps/npc_spawner.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace ds {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Deaths are pushed from below the attacker, so bodies lift as they fall.
constexpr float kPushDepth = 2.5f;
constexpr float kGunDropHeight = 1.0f;
constexpr float kGunDropReach = 0.45f;
constexpr float kMeshHideLead = 0.5f;  // the mesh goes this long before the body
constexpr float kImpulseRayRadius = 0.2f;
constexpr float kImpulseRayLength = 750.0f;
constexpr std::string_view kChestBone = "Chest";

// From `from` towards `to`, of length 1; none when they meet.
glm::vec3 Towards(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  return length > 0.0f ? d / length : glm::vec3(0.0f);
}

}  // namespace

void CharacterDamage::OnFrame() {
  if (!hasRagdoll()) return;
  if (!ragdollActive && !ragdollState) {
    SetUpForAnimation();
  } else if (ragdollActive && ragdollState) {
    HandToPhysics();
  }
}

void CharacterDamage::SetUpForAnimation() {
  host().Service<PhysicsWorld>().SetRagdollKinematic(gameObject(), true);
  if (NpcAi* ai = AIComponent.Get()) {
    if (Animator* anim = ai->animator()) anim->SetEnabled(true);
  }
  if (GameObject* gun = gunObj.Get()) {
    gun->SetActive(true);
    if (GameObject* dropped = gunInst.Get()) gameObject().world().Destroy(*dropped);
  }
  ragdollState = true;
}

// The dead body no longer blocks the player, who walks through it.
void CharacterDamage::HandToPhysics() {
  if (NpcAi* ai = AIComponent.Get()) {
    if (Animator* anim = ai->animator()) anim->SetEnabled(false);
    GameObject* player = PlayerObject();
    auto* movement = player ? player->GetComponent<MovementController>() : nullptr;
    CapsuleCollider* capsule = PlayerCapsule();
    if (movement && movement->isActiveAndEnabled() && capsule) {
      PhysicsWorld& physics = host().Service<PhysicsWorld>();
      for (Collider* c : ai->gameObject().GetComponentsInChildren<Collider>(true)) {
        physics.IgnoreCollision(*c, *capsule);
      }
    }
  }
  host().Service<PhysicsWorld>().SetRagdollKinematic(gameObject(), false);
  if (gunObj) DropGun();
  ragdollState = false;
}

// The gun leaves the hands and lands a little in front of the body.
void CharacterDamage::DropGun() {
  gunObj->SetActive(false);
  if (!SpawnGunOnDie) return;
  SpawnGunOnDie = false;
  const glm::vec3 at =
      gunObj->transform().position() - kGunDropHeight * kUp + kGunDropReach * transform().forward();
  gunInst = host().scenes().templates().Instantiate(gunItem, at, glm::quat(1, 0, 0, 0));
  GameObject* gun = gunInst.Get();
  if (!gun || gunStayTime <= 0.0f) return;
  if (auto* pickup = gun->GetComponentInChildren<WeaponPickup>()) {
    pickup->StartSequence(pickup->DestroyAfter(gunStayTime), "DestroyAfter");
  }
}

void CharacterDamage::RagDollDie(Rigidbody* hitBody, float bodyForce) {
  PlayDieSound();
  UnregisterNpc();
  ragdollActive = true;  // the next frame hands the bones to physics
  Step("RagDollDie", [&] {
    NpcAi& ai = *AIComponent;
    if (Animator* anim = ai.animator()) anim->SetEnabled(false);
    if (NpcAttack* attack = ai.attackComponent.Get()) {
      attack->HideMuzzleFlash();
      attack->SetEnabled(false);
    }
    ai.StopAllSequences();
    if (NavAgent* agent = ai.agent.Get()) agent->SetEnabled(false);
    ai.SetEnabled(false);
  });
  StartSequence(ApplyForce(hitBody, bodyForce), "ApplyForce");
  Invoke("RemoveMesh", bodyStayTime - kMeshHideLead);
  SwitchBodyRemover(RemoveBodyComponent.Get());
}

Sequence CharacterDamage::ApplyForce(Rigidbody* body, float force) {
  const Ref<Rigidbody> bone = body;
  co_await WaitSeconds(0.02);
  Rigidbody* pushed = bone.Get();
  if (!pushed) co_return;
  const glm::vec3 direction = Towards(attackerPos2 - kPushDepth * kUp, transform().position());
  pushed->AddForce(direction * random().Range(force - 40.0f, force), ForceMode::Acceleration);
}

// The kill camera's enemy stands frozen for a second of (slowed) game time
// before it falls.
Sequence CharacterDamage::DelayRagdollActive(Rigidbody* hitBody) {
  const Ref<Rigidbody> bone = hitBody;
  co_await WaitSeconds(1.0);
  float force = 0.0f;
  Step("DelayRagdollActive", [&] {
    GamePlay* mission = GamePlay::instance(host());
    if (!mission) ThrowMissing("no mission controller for the last kill's force");
    force = KillCamera(*mission).LastKillForce;
  });
  RagDollDie(bone.Get(), force);
}

void CharacterDamage::RemoveMesh() {
  if (IsZombieChunks) {
    for (const ObjectRef& chunk : Chunks) {
      GameObject* piece = chunk.Get();
      if (!piece) continue;
      piece->SetActive(true);
      auto* body = piece->GetComponent<Rigidbody>();
      if (!body) continue;
      body->AddForce(-400.0f * piece->transform().forward());
      body->AddRelativeTorque(glm::vec3(0, 0, 1) * (-70.0f * random().Range(-5.0f, 5.0f)));
      body->AddRelativeTorque(glm::vec3(1, 0, 0) * (-70.0f * random().Range(-5.0f, 5.0f)));
    }
  }
  Step("RemoveMesh", [&] {
    GameObject* model = gameObject().child(0);
    GameObject* mesh = model ? model->child(0) : nullptr;
    if (!mesh) ThrowMissing("no body mesh (child 0 of child 0 of the enemy) to hide");
    mesh->SetActive(false);
  });
}

void CharacterDamage::Die() {
  PlayDieSound();
  if (auto* marker = gameObject().GetComponent<MapMarker>()) marker->SetEnabled(false);
  UnregisterNpc();
  if (NpcAi* ai = AIComponent.Get()) {
    if (NavAgent* agent = ai->agent.Get()) agent->Stop();
    ai->StopAllSequences();
  }
  if (!deadReplacement) return;  // the enemy's object stays
  SwapForDeadModel();
}

void CharacterDamage::SwapForDeadModel() {
  GameObject* model = host().scenes().templates().Instantiate(
      deadReplacement, transform().position(), transform().rotation());
  dead = model;
  if (!model) return;  // logged; the enemy stays rather than vanish
  RemoveBodyComponent = model->GetComponentInChildren<BodyRemover>();
  CopyTransformsRecurse(transform(), model->transform());
  if (CapsuleCollider* capsule = PlayerCapsule()) {
    PhysicsWorld& physics = host().Service<PhysicsWorld>();
    for (Collider* c : model->GetComponentsInChildren<Collider>(true)) {
      physics.IgnoreCollision(*c, *capsule);
    }
  }
  PushDeadModel(*model);
  SwitchBodyRemover(RemoveBodyComponent.Get());
  GameObject* gone = &gameObject();
  if (notParent) {
    if (gone->parent()) {
      gone = gone->parent();
    } else {
      log().Write(DebugName() + ": notParent is set but the enemy has no parent; it goes itself");
    }
  }
  gameObject().world().Destroy(*gone);
}

// A body struck along a line is pushed along it; otherwise a blast lifts
// every bone, and a shot pushes the chest away from the attacker.
void CharacterDamage::PushDeadModel(GameObject& model) {
  auto struck = host().Service<PhysicsWorld>().SphereCast(attackerPos2, kImpulseRayRadius,
                                                          attackDir2, kImpulseRayLength,
                                                          static_cast<std::uint32_t>(raymask));
  if (struck && struck->rigidbody && attackDir2.x != 0.0f) {
    struck->rigidbody->AddForce(attackDir2 * 10.0f, ForceMode::Impulse);
    return;
  }
  const glm::vec3 at = transform().position();
  for (Rigidbody* bone : model.GetComponentsInChildren<Rigidbody>()) {
    if (explosionCheck) {
      const glm::vec3 lift = Towards(attackerPos2 - kPushDepth * kUp, at);
      bone->AddForce(lift * random().Range(4.5f, 7.5f), ForceMode::Impulse);
    } else if (bone->gameObject().name() == kChestBone) {
      bone->AddForce(Towards(attackerPos2, at) * 10.0f, ForceMode::Impulse);
    }
  }
}

void CharacterDamage::CopyTransformsRecurse(Transform& src, Transform& dst) {
  dst.SetPosition(src.position());
  dst.SetRotation(src.rotation());
  const GameObject& from = src.gameObject();
  const GameObject& to = dst.gameObject();
  for (std::size_t i = 0; i < to.childCount(); ++i) {
    GameObject& child = *to.child(i);
    for (std::size_t j = 0; j < from.childCount(); ++j) {
      if (from.child(j)->name() != child.name()) continue;
      CopyTransformsRecurse(from.child(j)->transform(), child.transform());
      break;
    }
  }
}

void CharacterDamage::PlayDieSound() {
  // The stand-in audio takes a volume only; the design's fully positional
  // sound heard from 1 to 500 units is what a real one is given.
  if (!dieSound.empty()) {
    host().Service<AudioSystem>().PlayClipAtPoint(dieSound, transform().position(), 1.0f);
  }
}

void CharacterDamage::UnregisterNpc() {
  NpcAi* ai = AIComponent.Get();
  if (!ai) return;
  host().Service<NpcRegistry>().Unregister(*ai);
  if (NpcSpawner* spawner = ai->spawner.Get(); spawner && ai->spawned) spawner->Unregister(*ai);
}

void CharacterDamage::SwitchBodyRemover(BodyRemover* remover) {
  if (!remover) return;
  if (removeBody) {
    remover->On(bodyStayTime);
  } else {
    remover->Off();
  }
}

}  // namespace ds
