#pragma once

#include <glm/vec3.hpp>

namespace ds {

class Collider;
class GameObject;

// One hit delivered by a weapon, an explosion or an enemy's attack: how much
// damage, from where and whom, and whether the player or an explosion dealt it.
struct Hit {
  float damage = 0.0f;
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // the way the attack travelled
  glm::vec3 point{0.0f};                  // where it struck
  glm::vec3 attackerPosition{0.0f};
  GameObject* attacker = nullptr;
  Collider* collider = nullptr;  // the collider that was struck
  bool fromPlayer = false;
  bool explosion = false;
  int force = 0;  // the weapon's push on a ragdoll
};

// Implemented by every component that takes hits: the game's health and hit-box
// components, the player controller. A weapon delivers its hit to every
// receiver on the struck collider's object.
class HitReceiver {
 public:
  virtual ~HitReceiver() = default;
  virtual void ReceiveHit(const Hit& hit) = 0;
};

}  // namespace ds
