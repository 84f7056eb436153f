#include "combat/location_damage.h"

#include <glm/geometric.hpp>

#include "combat/bullet_projectile.h"
#include "combat/character_damage.h"
#include "combat/health_pickup_my.h"
#include "core/save_keys.h"
#include "core/static_variables.h"
#include "mission/game_play.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

namespace ds {
namespace {

// The kill camera's bullet of the loaded mission, if it has one.
BulletProjectile* KillCameraBullet(Host& host) {
  GamePlay* mission = GamePlay::instance(host);
  return mission ? mission->_BulletProjectile.Get() : nullptr;
}

// The player's HUD pieces are optional, as the player controller treats them.
void SetShown(const ObjectRef& ref, bool shown) {
  if (GameObject* object = ref.Get()) object->SetActive(shown);
}

}  // namespace

void LocationDamage::Describe(TypeBuilder<LocationDamage>& t) {
  t.Field("AIComponent", &LocationDamage::AIComponent)
      .Field("damageMultiplier", &LocationDamage::damageMultiplier)
      .Field("damageForce", &LocationDamage::damageForce)
      .Field("headShot", &LocationDamage::headShot)
      .Field("sloMoKillChance", &LocationDamage::sloMoKillChance)
      .Field("sloMoTime", &LocationDamage::sloMoTime)
      .Field("headShotState", &LocationDamage::headShotState)
      .Field("thisRigidBody", &LocationDamage::thisRigidBody)
      .Field("PlayerComponent", &LocationDamage::PlayerComponent)
      .Field("WeaponSetComponent", &LocationDamage::WeaponSetComponent)
      .Field("CurrentWeaponComponent", &LocationDamage::CurrentWeaponComponent)
      .Op("PlayHeadShotSquish", &LocationDamage::PlayHeadShotSquish)
      .Op("PlayHeadShotVocal", &LocationDamage::PlayHeadShotVocal);
}

void LocationDamage::OnEnabled() {
  headShotState = false;
  thisRigidBody = gameObject().GetComponent<Rigidbody>();
  FindPlayer();
}

// The player is reached through the enemy's brain; an enemy enabled before
// the player exists looks again at its first hit.
void LocationDamage::FindPlayer() {
  NpcAi* ai = AIComponent.Get();
  GameObject* player = ai ? ai->Player() : nullptr;
  PlayerComponent = player ? player->GetComponent<FPSPlayer>() : nullptr;
  WeaponSetComponent = player ? player->GetComponentInChildren<WeaponSet>(true) : nullptr;
}

// Called from the weapon's own callback: whatever goes missing in here is
// this hit box's line in the log, not the weapon's.
void LocationDamage::ReceiveHit(const Hit& hit) {
  Transform* attacker = hit.attacker ? &hit.attacker->transform() : nullptr;
  gameObject().world().Guarded(*this, "ApplyDamage", [&] {
    ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, attacker, hit.fromPlayer,
                hit.explosion);
  });
}

void LocationDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                 Transform* attacker, bool isPlayer, bool isExplosion) {
  CharacterDamage* enemy = Enemy();
  if (!enemy) return;
  if (!isPlayer) {
    // Explosions, enemy fire and damage zones are never scaled, and a body
    // hit by anything but the player gets no last-kill camera.
    enemy->KilledByExplosion = true;
    enemy->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion,
                       thisRigidBody.Get(), damageForce);
    return;
  }
  // Only the hit that kills counts: shooting a dead head pays nothing.
  const bool wasAlive = enemy->hitPoints > 0.0f;
  // A scene piece missing from the enemy's death costs its own log line, not
  // the player's headshot.
  gameObject().world().Guarded(*this, "ApplyDamage", [&] {
    ForwardPlayerHit(*enemy, damage, attackDir, attackerPos, attacker, isExplosion);
  });
  const bool killed = wasAlive && enemy->hitPoints <= 0.0f;
  const bool close = glm::distance(transform().position(), attackerPos) < kHeadShotRange;
  if (isHead() && !headShotState && killed && close && !isExplosion) PayHeadShotBonus();
}

CharacterDamage* LocationDamage::Enemy() {
  NpcAi* ai = AIComponent.Get();
  if (!ai) {
    log().Write("Hit box '" + gameObject().Path() +
                "' has no NPC AI (AIComponent): the hit is ignored");
    return nullptr;
  }
  auto* enemy = ai->gameObject().GetComponent<CharacterDamage>();
  if (!enemy) {
    log().Write("Hit box '" + gameObject().Path() + "' finds no CharacterDamage on '" +
                ai->gameObject().Path() + "': the hit is ignored");
  }
  return enemy;
}

void LocationDamage::ForwardPlayerHit(CharacterDamage& enemy, float damage, glm::vec3 attackDir,
                                      glm::vec3 attackerPos, Transform* attacker,
                                      bool isExplosion) {
  if (BulletProjectile* bullet = KillCameraBullet(host())) bullet->BulletHitObject = &gameObject();
  if (!PlayerComponent) FindPlayer();
  WeaponSet* weapons = WeaponSetComponent.Get();
  CurrentWeaponComponent = weapons ? weapons->CurrentWeapon() : nullptr;
  // Kept for the rest of the enemy's life: a body shot that kills after a
  // head hit still throws the body with the headshot's force.
  if (isHead() && !isExplosion) enemy.KilledByHeadShot = true;
  const WeaponBehaviour* weapon = CurrentWeaponComponent.Get();
  const float force = weapon ? static_cast<float>(weapon->force) : 0.0f;
  enemy.ApplyDamage(damageMultiplier * damage, attackDir, attackerPos, attacker, true, isExplosion,
                    thisRigidBody.Get(), force);
}

void LocationDamage::PayHeadShotBonus() {
  FPSPlayer* player = PlayerComponent.Get();
  if (!player) {
    log().Write("Hit box '" + gameObject().Path() +
                "' finds no player controller: the headshot kill is not counted");
    return;
  }
  if (CountHeadShot(*player) == kKillsPerMedkit) AwardMedkit(*player);
  Invoke("PlayHeadShotSquish", 0.1);
  Invoke("PlayHeadShotVocal", 0.5);
  if (sloMoKillChance >= random().Value()) player->StartBulletTime(sloMoTime);
  headShotState = true;
}

// Returns the count within the current cycle, 1 to 3.
int LocationDamage::CountHeadShot(FPSPlayer& player) {
  int& count = StaticVariables::Of(host()).HeadShotCounts;
  // A kill while the award is still on screen opens the next cycle at once,
  // so every third counted kill earns a medkit for the whole mission. The
  // panel's closing then finds the count below 3 and leaves it alone.
  if (count >= kKillsPerMedkit) {
    count = 0;
    SetShown(player.MedicInstTxt, true);
    SetShown(player.MedicKitAwardedTxt, false);
  }
  ++count;
  if (Text* text = player.HeadShotCountTxt.Get()) text->text = std::to_string(count);
  if (count == kKillsPerMedkit) {
    SetShown(player.MedicInstTxt, false);
    SetShown(player.MedicKitAwardedTxt, true);
  }
  player.ShowMedicInstPanel();
  player.ShowHeadShotInd();
  return count;
}

void LocationDamage::AwardMedkit(FPSPlayer& player) {
  Add(store(), keys::TotalMedKits, 1);
  auto* pouch = player.gameObject().GetComponent<HealthPickupMy>();
  if (!pouch) {
    log().Write("Player '" + player.gameObject().Path() +
                "' has no HealthPickupMy: the medkit is saved, the medic button not shown");
    return;
  }
  gameObject().world().Guarded(*pouch, "MedkitAwarded", [&] { pouch->MedkitAwarded(); });
}

void LocationDamage::PlayHeadShotSquish() {
  PlayAtPart(PlayerComponent->headShot_Squish, 1.0f);
}

void LocationDamage::PlayHeadShotVocal() {
  PlayAtPart(PlayerComponent->headShot_vocal, 0.7f);
}

// Both are heard flat, wherever the head is (the audio layer plays every
// clip at a point at full range and normal pitch).
void LocationDamage::PlayAtPart(const std::string& clip, float volume) {
  if (clip.empty()) return;
  host().Service<AudioSystem>().PlayClipAtPoint(clip, transform().position(), volume);
}

// A dead enemy's bones must not shove the living one's about.
void LocationDamage::OnCollisionEnter(const Collision& collision) {
  const NpcAi* mine = AIComponent.Get();
  if (!mine || !mine->enabled() || !collision.collider) return;
  const auto* other = collision.collider->gameObject().GetComponent<LocationDamage>();
  const NpcAi* theirs = other ? other->AIComponent.Get() : nullptr;
  if (!theirs || theirs->enabled()) return;
  if (auto* own = gameObject().GetComponent<Collider>()) {
    host().Service<PhysicsWorld>().IgnoreCollision(*own, *collision.collider);
  }
}

}  // namespace ds
