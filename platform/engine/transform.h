#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace ds {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. The
// world values are computed from the parent chain when asked for.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkMoved();
  }
  void SetLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    MarkMoved();
  }
  void SetLocalScale(glm::vec3 s) {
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

  glm::mat4 localToWorld() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;

  // Counts every pose change in the process, so that physics can skip
  // re-reading transforms when nothing moved.
  static std::uint64_t editCount() { return edits_; }
  // The count at this transform's own last change.
  std::uint64_t lastEdit() const { return lastEdit_; }
  // For changes that move the object without a setter: a new parent.
  void MarkMoved() { lastEdit_ = ++edits_; }

 private:
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t lastEdit_ = 0;
  static inline std::uint64_t edits_ = 0;
};

}  // namespace ds
