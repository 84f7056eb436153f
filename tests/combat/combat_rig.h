#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "combat/bullet_projectile.h"
#include "combat/character_damage.h"
#include "combat/health_pickup_my.h"
#include "combat/location_damage.h"
#include "core/save_keys.h"
#include "core/static_variables.h"
#include "mission/game_play.h"
#include "platform/engine/host.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/hit.h"
#include "platform/fps/npc_ai.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ds::testing {

// The medic button's attention animation, reached by name: counts its starts.
struct UIAnimatorStandIn : Component {
  static constexpr std::string_view kTypeName = "UIAnimator";
  static void Describe(TypeBuilder<UIAnimatorStandIn>&) {}
  void OnEnabled() override { ++starts; }
  int starts = 0;
};

// Adds `T` to `object` with its fields set by `setUp` before it is enabled,
// as a scene file sets them.
template <class T>
T& AddSetUp(GameObject& object, const std::function<void(T&)>& setUp) {
  const bool wasActive = object.activeSelf();
  object.SetActive(false);
  T& added = object.AddComponent<T>();
  setUp(added);
  object.SetActive(wasActive);
  return added;
}

// An enemy: its health on the root next to its brain, a head part (x2.5)
// and a body part (x1).
struct Enemy {
  GameObject& root;
  CharacterDamage& health;
  LocationDamage& head;
  LocationDamage& body;
};

// A mission's fighting pieces without the mission scene: the player at the
// origin looking down +z with a gun (40 damage), the headshot HUD and medic
// button, the medkit pouch, and a mission controller holding the kill
// camera's bullet. The headshot count lives in StaticVariables, as in a
// mission.
class CombatRig {
 public:
  static constexpr float kEye = 1.6f;
  static constexpr float kGunDamage = 40.0f;
  static constexpr float kPanelSeconds = 3.0f;  // MedicInst_LifeTime
  static constexpr Color kNormal{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr Color kHighlight{0.0f, 1.0f, 0.0f, 1.0f};

  // `medkits` in the save as the mission starts; kNoSave: no key at all.
  static constexpr int kNoSave = -1;
  explicit CombatRig(int medkits = 0);

  // An enemy standing `distance` ahead of the player, head at eye height.
  Enemy AddEnemy(std::string name, float distance, float hitPoints = 100.0f);

  Hit PlayerShot(float damage = kGunDamage) const;
  Hit Blast(float damage) const;
  Hit NpcShot(float damage) const;

  GameObject& Object(const std::string& path);
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  std::string CountText() { return fps.HeadShotCountTxt->text; }
  int HeadShotCounts() { return StaticVariables::Of(host).HeadShotCounts; }
  int Medkits() { return Get(host.store(), keys::TotalMedKits); }
  void RunSeconds(double seconds) { host.RunSeconds(seconds, 60.0f); }

  Host host;
  GameObject& player;
  FPSPlayer& fps;
  WeaponSet& weapons;
  WeaponBehaviour& gun;
  Button& medicButton;
  UIAnimatorStandIn& attention;
  HealthPickupMy& pouch;
  GamePlay& mission;
  BulletProjectile& bullet;
};

}  // namespace ds::testing
