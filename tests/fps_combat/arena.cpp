/*
 * Builds the scene the combat tests share and drives it one input frame at a time. Everything is
 * created in the host's world and owned there, while the arena keeps references to the parts tests
 * ask about. Damage is observed through the hit logs placed on the player and on each enemy's body
 * and head.
 */
#include "tests/fps_combat/arena.h"

#include "platform/physics/rigidbody.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {

// Members are set in the order the class declares them, so the host must stay first and the eye
// before the weapons. AddEnemy runs here while later members are still unset, so it may use the
// host alone.
Arena::Arena(std::filesystem::path content)
    : host(QuietOptions(std::move(content))),
      player(host.world().CreateObject("Player")),
      eye(host.world().CreateObject("Eye", &player)),
      playerHits(player.AddComponent<HitLog>()),
      weapons(host.world().CreateObject("Weapons", &eye).AddComponent<WeaponSet>()),
      hitMarker(host.world().CreateObject("HitMarker")),
      enemy(AddEnemy("Enemy", {0, 0, 10})),
      enemyHead(*enemy.Find("Head")) {
  // Centred half a unit down and one unit thick, so its top is at y = 0.
  AddBox("Floor", {0, -0.5f, 0}, {100, 1, 100});
  player.SetTag("Player");
  auto& capsule = player.AddComponent<CapsuleCollider>();
  capsule.center = {0, 1, 0};
  eye.transform().SetLocalPosition({0, kEye, 0});
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  hitMarker.SetActive(false);
}

GameObject& Arena::AddBox(std::string name, glm::vec3 position, glm::vec3 size,
                          GameObject* parent) {
  GameObject& box = host.world().CreateObject(std::move(name), parent);
  box.transform().SetPosition(position);
  box.AddComponent<BoxCollider>().size = size;
  return box;
}

GameObject& Arena::AddEnemy(std::string name, glm::vec3 position) {
  GameObject& root = host.world().CreateObject(std::move(name));
  root.transform().SetPosition(position);
  // Kinematic, so the hit boxes follow the enemy when it walks.
  root.AddComponent<Rigidbody>().SetKinematic(true);
  // The body spans y 0 to 1.8, and the head, centred at 1.95, rests on it from 1.8 to 2.1. A level
  // shot from the eye at 1.6 therefore meets the body. For an enemy at z = 10 the front face is at
  // 9.8.
  GameObject& body = AddBox("Body", position + glm::vec3(0, 0.9f, 0), {0.6f, 1.8f, 0.4f}, &root);
  body.AddComponent<HitLog>();
  GameObject& head = host.world().CreateObject("Head", &root);
  head.transform().SetPosition(position + glm::vec3(0, 1.95f, 0));
  head.AddComponent<SphereCollider>().radius = 0.15f;
  head.AddComponent<HitLog>();
  return root;
}

WeaponBehaviour& Arena::AddWeapon(int slot, std::string name) {
  auto& w = host.world()
                .CreateObject(std::move(name), weapons.gameObject().parent())
                .AddComponent<WeaponBehaviour>();
  w.haveWeapon = true;
  w.hitMarker = &hitMarker;
  // Slot 2 in an empty array makes it three long.
  if (weapons.weaponOrder.Length() <= slot) weapons.weaponOrder.resize(slot + 1);
  weapons.weaponOrder[slot] = &w;
  return w;
}

// The whole record is reset afterwards, so controls a test was holding before the call are
// released too.
void Arena::Press(void (*set)(InputRecord&), float dt) {
  set(input());
  host.Frame(dt);
  input() = InputRecord{};
}

}  // namespace ds::testing
