#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "combat/bullet_projectile.h"
#include "combat/character_damage.h"
#include "combat/zombie_died.h"
#include "mission/game_play.h"
#include "platform/engine/host.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/case_name.h"

namespace ds::testing {

// The fight scene (data/scenes/Fight.yaml) after its first frame: the player
// at the origin with knife and rifle (the rifle in hand), a mission of three
// kills whose kill camera needs more than 20 units, and the reward payer.
// Enemies come from the templates in data/templates.
class Fight : public ::testing::Test {
 protected:
  Fight();

  // A copy of `templateName` at `position`, facing +z, after its first frame.
  CharacterDamage& Place(const std::string& templateName, glm::vec3 position);
  GameObject& Object(const std::string& path);
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }

  // A player rifle shot from the player's position along +z.
  void Shoot(CharacterDamage& enemy, float damage, Rigidbody* bone = nullptr);
  // A blast with no attacker, as a mine's.
  void Blast(CharacterDamage& enemy, float damage);
  // The mission has counted `kills` already: the next kill reaching 3 is the last.
  void KillsSoFar(int kills) { mission.Enemieskilled = kills; }
  void RunGameSeconds(double seconds);
  int LogLinesWith(const std::string& text);
  int Cash();

  static constexpr float kFrame = 1.0f / 60.0f;
  Host host;
  GamePlay& mission;
  GameObject& player;
  FPSPlayer& controller;
  WeaponSet& weapons;
  BulletProjectile& killCamera;
};

// Names the cases of a table after their `name`.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return CaseName(info.index, info.param.name);
  }
};

inline NpcAi& Brain(CharacterDamage& enemy) {
  return *enemy.gameObject().GetComponent<NpcAi>();
}
inline Rigidbody& Bone(CharacterDamage& enemy, const std::string& path) {
  return *enemy.gameObject().Find(path)->GetComponent<Rigidbody>();
}

}  // namespace ds::testing
