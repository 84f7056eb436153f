#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ds::bench {

// An enemy's twelve bones, each a kinematic body with a capsule or a box,
// ready to go ragdoll: the hit boxes of a fight.
struct Bone {
  const char* name;
  int parent;          // index into the table, -1 for the enemy's root
  glm::vec3 position;  // relative to the enemy's feet
  bool box;
  glm::vec3 size;  // box size, or capsule radius / height in x / y
};

inline constexpr Bone kBones[] = {
    {"Hips", -1, {0, 1.0f, 0}, true, {0.35f, 0.2f, 0.25f}},
    {"Spine", 0, {0, 1.3f, 0}, true, {0.4f, 0.35f, 0.25f}},
    {"Head", 1, {0, 1.7f, 0}, false, {0.12f, 0.3f, 0}},
    {"ArmL", 1, {-0.35f, 1.45f, 0}, false, {0.06f, 0.3f, 0}},
    {"ForearmL", 3, {-0.65f, 1.45f, 0}, false, {0.05f, 0.3f, 0}},
    {"ArmR", 1, {0.35f, 1.45f, 0}, false, {0.06f, 0.3f, 0}},
    {"ForearmR", 5, {0.65f, 1.45f, 0}, false, {0.05f, 0.3f, 0}},
    {"ThighL", 0, {-0.12f, 0.7f, 0}, false, {0.08f, 0.45f, 0}},
    {"ShinL", 7, {-0.12f, 0.25f, 0}, false, {0.06f, 0.45f, 0}},
    {"ThighR", 0, {0.12f, 0.7f, 0}, false, {0.08f, 0.45f, 0}},
    {"ShinR", 9, {0.12f, 0.25f, 0}, false, {0.06f, 0.45f, 0}},
    {"Chest", 1, {0, 1.5f, 0.05f}, true, {0.3f, 0.15f, 0.2f}},
};

// Builds the bones under `root` (placed at the enemy's feet) and returns them
// in table order.
inline std::vector<GameObject*> AddBones(World& world, GameObject& root) {
  std::vector<GameObject*> made;
  for (const Bone& b : kBones) {
    GameObject* parent = b.parent < 0 ? &root : made[std::size_t(b.parent)];
    GameObject& bone = world.CreateObject(b.name, parent);
    bone.transform().SetLocalPosition(b.parent < 0 ? b.position
                                                   : b.position - kBones[b.parent].position);
    bone.AddComponent<Rigidbody>().SetKinematic(true);
    if (b.box) {
      bone.AddComponent<BoxCollider>().size = b.size;
    } else {
      auto& c = bone.AddComponent<CapsuleCollider>();
      c.radius = b.size.x;
      c.height = b.size.y;
    }
    made.push_back(&bone);
  }
  return made;
}

}  // namespace ds::bench
