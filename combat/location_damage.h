#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/fps/hit.h"

namespace ds {

class CharacterDamage;
class FPSPlayer;
class NpcAi;
class Rigidbody;
class Transform;
class WeaponBehaviour;
class WeaponSet;

// A hit box on one bone of an enemy. It scales the player's damage by its
// body part, marks how the enemy is being killed and forwards the hit to the
// enemy's CharacterDamage. The head part (the one with a `headShot` clip) pays
// the headshot bonus for a kill from close enough: the count on the HUD, the
// indicator and medic hint, a medkit for every third such kill, two sounds
// and a chance of bullet time.
class LocationDamage : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "LocationDamage";
  static void Describe(TypeBuilder<LocationDamage>& t);

  // Headshot kills from this far away or more are not counted.
  static constexpr float kHeadShotRange = 15.0f;
  // Every third counted headshot kill awards a medkit.
  static constexpr int kKillsPerMedkit = 3;

  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos, Transform* attacker,
                   bool isPlayer, bool isExplosion);
  void ReceiveHit(const Hit& hit) override;

  void PlayHeadShotSquish();
  void PlayHeadShotVocal();

  // The head is the part that carries the headshot clip.
  bool isHead() const { return !headShot.empty(); }

  void OnEnabled() override;
  void OnCollisionEnter(const Collision& collision) override;

  Ref<NpcAi> AIComponent;
  float damageMultiplier = 1.0f;
  float damageForce = 2.75f;
  std::string headShot;
  float sloMoKillChance = 0.0f;
  float sloMoTime = 0.9f;
  bool headShotState = false;  // this part's bonus is paid

  Ref<Rigidbody> thisRigidBody;
  Ref<FPSPlayer> PlayerComponent;
  Ref<WeaponSet> WeaponSetComponent;
  Ref<WeaponBehaviour> CurrentWeaponComponent;

 private:
  CharacterDamage* Enemy();
  void FindPlayer();
  void ForwardPlayerHit(CharacterDamage& enemy, float damage, glm::vec3 attackDir,
                        glm::vec3 attackerPos, Transform* attacker, bool isExplosion);
  void PayHeadShotBonus();
  int CountHeadShot(FPSPlayer& player);
  void AwardMedkit(FPSPlayer& player);
  void PlayAtPart(const std::string& clip, float volume);
};

}  // namespace ds
