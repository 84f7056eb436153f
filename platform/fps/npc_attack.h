#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// An NPC's gun. While its NPC AI keeps it attacking it fires every `fireRate`
// seconds after a first `reactionTime`; each shot hits with a chance of
// `accuracy`, falling to half of it at `range`, so a distant enemy misses more
// and the player always gets a moment to react.
class NpcAttack : public Component {
 public:
  static constexpr std::string_view kTypeName = "NpcAttack";
  static void Describe(TypeBuilder<NpcAttack>& t);

  float damage = 8.0f;
  float fireRate = 0.8f;
  float accuracy = 0.5f;  // 0 to 1
  float range = 30.0f;
  float reactionTime = 0.6f;
  float muzzleFlashTime = 0.05f;
  int force = 2;
  glm::vec3 muzzleOffset{0.0f, 1.5f, 0.0f};  // where shots leave, in the object's space
  ObjectRef muzzleFlash;
  std::string fireSound;

  // Starts (with a fresh reaction time) or stops firing at `target`'s `aimPoint`.
  void Attack(GameObject* target, glm::vec3 aimPoint);
  void StopAttack();
  bool attacking() const { return target_.Get() != nullptr; }
  int shotsFired() const { return shotsFired_; }
  float HitChance(float distance) const;
  void HideMuzzleFlash();

  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Shoot();

  ObjectRef target_;
  glm::vec3 aimPoint_{0.0f};
  double nextShot_ = 0.0;
  int shotsFired_ = 0;
};

}  // namespace ds
