#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/world.h"
#include "platform/fps/movement_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ds::testing {

// The player's physical rig as the mission scenes build it: a kinematic body
// with a 2-unit capsule on a layer of its own, standing at `feet`.
constexpr int kPlayerLayer = 8;

inline MovementController& AddPlayerBody(GameObject& player, glm::vec3 feet) {
  player.SetActive(false);
  player.SetLayer(kPlayerLayer);
  player.transform().SetPosition(feet + glm::vec3(0, 1, 0));
  auto& body = player.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& capsule = player.AddComponent<CapsuleCollider>();
  capsule.radius = 0.5f;
  capsule.height = 2.0f;
  auto& movement = player.AddComponent<MovementController>();
  player.SetActive(true);
  return movement;
}

// A static box: floor, wall or trigger volume.
inline BoxCollider& AddBox(World& world, const char* name, glm::vec3 center, glm::vec3 size,
                           bool trigger = false) {
  GameObject& object = world.CreateObject(name);
  object.SetActive(false);
  object.transform().SetPosition(center);
  auto& box = object.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  object.SetActive(true);
  return box;
}

}  // namespace ds::testing
