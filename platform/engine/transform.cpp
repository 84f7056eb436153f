/*
 * Keeps each object's pose relative to its parent and works out world values on demand. A change
 * of local pose goes through MarkMoved, which makes the cached matrix stale and puts the object on
 * the host's moved list. WorldMatrix climbs the parent chain first and rebuilds only where the
 * local pose, the parent or the parent's stamp differs from what the cache was made with. World
 * setters convert into the parent's space and then use the local setters, so they mark and
 * normalize in the same way.
 */
#include "platform/engine/transform.h"

#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/host.h"
#include "platform/engine/object.h"

namespace ds {

namespace {

struct MovedObjectsService : HostService {
  explicit MovedObjectsService(Host&) {}
  MovedObjects list;
};

}  // namespace

MovedObjects& MovedObjectsOf(Host& host) {
  return host.Service<MovedObjectsService>().list;
}

void MovedObjects::Add(Transform& t) {
  if (!watched_ || t.listed_) return;
  t.listed_ = true;
  // The owner's handle is stored beside the pointer because Take must learn whether the object
  // still lives before it touches the transform.
  moved_.push_back({&t, t.owner_.handle()});
}

Transform::Transform(GameObject& owner) : owner_(owner), moves_(MovedObjectsOf(owner.host())) {}

// Children are not marked or listed here. Their matrices catch up later, when they find a new
// stamp on this one.
void Transform::MarkMoved() {
  worldStale_ = true;
  moves_.Add(*this);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(glm::quat(glm::radians(degrees)));
}

const glm::mat4& Transform::WorldMatrix() const {
  // Stamps are unique across every transform, so a parent destroyed and
  // another made at its address never passes for it.
  static std::atomic<std::uint64_t> stamps{0};
  const GameObject* parentObject = owner_.parent();
  const Transform* parent = parentObject ? &parentObject->transform() : nullptr;
  const glm::mat4* above = parent ? &parent->WorldMatrix() : nullptr;
  // Read after the parent's WorldMatrix call, which may just have renewed the stamp. If a child
  // was built under stamp 7 and the parent's rebuild takes 12, 7 != 12 makes the child rebuild
  // too.
  const std::uint64_t parentStamp = parent ? parent->stamp_ : 0;
  if (stamp_ != 0 && !worldStale_ && worldParent_ == parent && parentStamp_ == parentStamp) {
    return world_;
  }
  // Applied to a point from right to left: scale, then rotation, then translation. Another order
  // would scale or turn the offset as well.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  world_ = above ? *above * local : local;
  worldStale_ = false;
  worldParent_ = parent;
  parentStamp_ = parentStamp;
  stamp_ = ++stamps;
  return world_;
}

glm::vec3 Transform::position() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

namespace {

// Most parents on the way up (a level's root, a character's model) are
// unturned: composing with them changes nothing, so it is skipped.
bool Unturned(const glm::quat& q) {
  // An exact comparison is enough: a nearly unturned parent just takes the full multiplication.
  return q == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

// Composed from the quaternions up the chain rather than read out of the matrix, so scale has no
// part in it.
glm::quat Transform::rotation() const {
  const GameObject* parent = owner_.parent();
  if (!parent) return localRotation_;
  const glm::quat above = parent->transform().rotation();
  return Unturned(above) ? localRotation_ : above * localRotation_;
}

void Transform::SetPosition(glm::vec3 world) {
  const GameObject* parent = owner_.parent();
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(glm::quat world) {
  const GameObject* parent = owner_.parent();
  const glm::quat above = parent ? parent->transform().rotation() : glm::quat(1, 0, 0, 0);
  // Solves above * local = world for local, which makes rotation() give back the requested value.
  SetLocalRotation(Unturned(above) ? world : glm::inverse(above) * world);
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 direction = target - position();
  // Also keeps normalize from dividing by a length of zero.
  if (glm::length(direction) < 1e-6f) return;  // already there: any facing is right
  direction = glm::normalize(direction);
  // quatLookAtLH turns +z towards the direction, which is our forward axis.
  glm::vec3 up = std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.9999f
                     ? glm::vec3(0, 0, 1)
                     : worldUp;
  SetRotation(glm::quatLookAtLH(direction, up));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace ds
