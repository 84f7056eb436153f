#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"
#include "platform/sdk/camera_shake_instance.h"
#include "platform/sdk/camera_shake_noise.h"

namespace ds {

// Shakes the object it is on (the camera): every running shake adds a noise
// offset to the local position and rotation, on game time. Whatever else
// moves the camera meanwhile is kept; when the last shake dies away the
// camera is back on its own pose, with no offset left.
class CameraShake : public Component {
 public:
  static constexpr std::string_view kTypeName = "CameraShake";
  static void Describe(TypeBuilder<CameraShake>& t);

  // One shake: `magnitude` scales the offsets, `roughness` how fast they
  // change; it builds up over `fadeInSeconds` and dies away over
  // `fadeOutSeconds`. Shakes at the same time add up.
  void ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds);
  std::size_t shakeCount() const { return shakes_.size(); }
  // The offsets applied this frame.
  glm::vec3 positionOffset() const { return positionOffset_; }
  glm::vec3 rotationOffsetDegrees() const { return rotationOffset_; }

  // Offset per unit of magnitude: units along each axis, degrees about each.
  glm::vec3 positionInfluence{0.15f};
  glm::vec3 rotationInfluence{1.0f};

 public:
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Apply(glm::vec3 position, glm::vec3 rotationDegrees);
  CameraShakeNoise& noise();

  std::vector<CameraShakeInstance> shakes_;
  std::unique_ptr<CameraShakeNoise> noise_;
  glm::vec3 positionOffset_{0.0f};
  glm::vec3 rotationOffset_{0.0f};
  // The pose without the shake, and what was written with it, to tell our own
  // writes from other movers'.
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 writtenPosition_{0.0f};
  glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool applied_ = false;
};

}  // namespace ds
