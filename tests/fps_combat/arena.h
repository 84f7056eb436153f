#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/fps/hit.h"
#include "platform/fps/input_state.h"
#include "platform/fps/mission_hooks.h"
#include "platform/fps/weapon_behaviour.h"
#include "platform/fps/weapon_set.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ds::testing {

// Keeps every hit it takes.
class HitLog : public Component, public HitReceiver {
 public:
  static constexpr std::string_view kTypeName = "HitLog";
  static void Describe(TypeBuilder<HitLog>&) {}
  void ReceiveHit(const Hit& hit) override { hits.push_back(hit); }
  float Damage() const {
    float sum = 0.0f;
    for (const Hit& h : hits) sum += h.damage;
    return sum;
  }
  std::vector<Hit> hits;
};

// A small arena on the x/z plane, looking down +z: a floor, the player at
// the origin with a camera at eye height and a weapon set, an enemy 10 units
// ahead with a body and a head hit box, and a wall that can be dropped
// between them.
class Arena {
 public:
  static constexpr float kEye = 1.6f;

  explicit Arena(std::filesystem::path content = {});

  GameObject& AddBox(std::string name, glm::vec3 position, glm::vec3 size,
                     GameObject* parent = nullptr);
  // A weapon in `slot` (the array grows to fit), owned, with a full magazine.
  WeaponBehaviour& AddWeapon(int slot, std::string name = "Gun");
  GameObject& AddWall(float z) { return AddBox("Wall", {0, 1.5f, z}, {6, 3, 0.4f}); }
  // An enemy standing at `position` with a body and a head part.
  GameObject& AddEnemy(std::string name, glm::vec3 position);

  InputRecord& input() { return host.Service<InputState>().record; }
  MissionHooks& hooks() { return host.Service<MissionHooks>(); }
  // One frame with `set` applied to the input record, then a clean record.
  void Press(void (*set)(InputRecord&), float dt = 1.0f / 60.0f);
  HitLog& log(GameObject& o) { return *o.GetComponent<HitLog>(); }

  Host host;
  GameObject& player;
  GameObject& eye;
  HitLog& playerHits;
  WeaponSet& weapons;
  GameObject& hitMarker;
  GameObject& enemy;
  GameObject& enemyHead;
};

}  // namespace ds::testing
