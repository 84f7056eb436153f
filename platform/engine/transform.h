#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/handle.h"

namespace ds {

class GameObject;
class Host;
class MovedObjects;

// Position, rotation and scale of a scene object, relative to its parent. The
// world values are computed from the parent chain when asked for.
// Writing the value a field already holds is no change: nothing is marked.
class Transform {
 public:
  explicit Transform(GameObject& owner);

  // The object this transform places (damage calls name their attacker by
  // its transform).
  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkMoved();
  }
  void SetLocalRotation(glm::quat r) {
    const glm::quat normalized = glm::normalize(r);
    if (normalized == localRotation_) return;
    localRotation_ = normalized;
    MarkMoved();
  }
  void SetLocalScale(glm::vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkMoved();
  }
  // Rotation from angles in degrees about x, y and z, as level designers write it.
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  void SetPosition(glm::vec3 world);
  void SetRotation(glm::quat world);
  void Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  // Turns the object so that its forward axis (+z) points at `target`.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  glm::mat4 localToWorld() const { return WorldMatrix(); }
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  // Puts the object on its world's list of moved objects (once until the
  // list is taken), so that physics brings only what moved up to date. The
  // setters call it; call it for changes that move the object without one: a
  // new parent.
  void MarkMoved();

 private:
  friend class MovedObjects;
  // The world matrix, kept until this transform, its parent or the parent's
  // world matrix changes: enemies ask for their positions many times a frame.
  const glm::mat4& WorldMatrix() const;

  GameObject& owner_;
  MovedObjects& moves_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  bool listed_ = false;  // on the moved list now
  mutable glm::mat4 world_{1.0f};
  mutable bool worldStale_ = true;                  // the local pose changed since `world_`
  mutable const Transform* worldParent_ = nullptr;  // the parent `world_` was made under
  mutable std::uint64_t parentStamp_ = 0;           // and the stamp of its world matrix then
  mutable std::uint64_t stamp_ = 0;                 // unique to each world matrix made; 0: none
};

// The objects whose transforms changed since the list was last taken, each
// once, in the order they first moved. It has one reader, the physics world:
// nothing is kept until it watches, so a world without physics pays nothing.
class MovedObjects {
 public:
  void Watch() { watched_ = true; }
  void Add(Transform& t);
  // Visits every moved object that is still alive, and empties the list.
  template <class Visit>
  void Take(Visit&& visit) {
    taking_.swap(moved_);
    for (const Entry& e : taking_) {
      if (!LifeTable::Get().IsAlive(e.handle)) continue;
      e.transform->listed_ = false;
      visit(e.transform->owner_);
    }
    taking_.clear();
  }

 private:
  struct Entry {
    Transform* transform;
    Handle handle;  // the owner's: a destroyed object drops out
  };
  std::vector<Entry> moved_;
  std::vector<Entry> taking_;
  bool watched_ = false;
};

// The host's list (one world, one list).
MovedObjects& MovedObjectsOf(Host& host);

}  // namespace ds
