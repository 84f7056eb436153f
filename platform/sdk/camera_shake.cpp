/*
 * Sums the offsets of the running shakes each frame and lays them over the object's local pose.
 * OnFrame advances the shakes, drops finished ones and passes the scaled sums to Apply, the one
 * place that writes the transform. Apply keeps the pose without the offset, so movement by other
 * code survives the shake.
 */
#include "platform/sdk/camera_shake.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/clock.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"

namespace ds {
namespace {

// Each axis reads its own stretch of the noise, far from the others.
constexpr float kAxisSpacing = 64.0f;

}  // namespace

void CameraShake::Describe(TypeBuilder<CameraShake>& t) {
  t.Field("positionInfluence", &CameraShake::positionInfluence)
      .Field("rotationInfluence", &CameraShake::rotationInfluence);
}

CameraShakeNoise& CameraShake::noise() {
  if (!noise_) noise_ = std::make_unique<CameraShakeNoise>(random());
  return *noise_;
}

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInSeconds,
                            float fadeOutSeconds) {
  // Builds the gradient table before the start is drawn, which fixes the order of random draws for
  // a given seed.
  noise();
  // A random start in the noise, so two shakes at once do not move alike.
  const glm::vec3 start(random().Range(0.0f, 256.0f));
  shakes_.emplace_back(magnitude, roughness, fadeInSeconds, fadeOutSeconds, start);
}

void CameraShake::OnFrame() {
  if (shakes_.empty() && !applied_) return;
  const float dt = time().deltaTime();
  glm::vec3 position(0.0f);
  glm::vec3 rotation(0.0f);
  for (std::size_t i = 0; i < shakes_.size();) {
    if (!shakes_[i].Advance(dt)) {
      // Erasing moves the next shake into slot i, so i stays put here.
      shakes_.erase(shakes_.begin() + std::ptrdiff_t(i));
      continue;
    }
    const glm::vec3 at = shakes_[i].noisePosition();
    const glm::vec3 n(noise().At(at.x), noise().At(at.y + kAxisSpacing),
                      noise().At(at.z + 2.0f * kAxisSpacing));
    const glm::vec3 r(noise().At(at.x + 3.0f * kAxisSpacing),
                      noise().At(at.y + 4.0f * kAxisSpacing),
                      noise().At(at.z + 5.0f * kAxisSpacing));
    position += n * shakes_[i].strength();
    rotation += r * shakes_[i].strength();
    ++i;
  }
  Apply(position * positionInfluence, rotation * rotationInfluence);
}

void CameraShake::OnDisabled() {
  // Clearing first makes Apply take its branch that restores the rest pose.
  shakes_.clear();
  if (applied_) Apply(glm::vec3(0.0f), glm::vec3(0.0f));
}

void CameraShake::Apply(glm::vec3 position, glm::vec3 rotationDegrees) {
  Transform& t = transform();
  if (!applied_) {
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
  } else {
    // Someone else moved the camera since our last write: that is its new
    // pose without the shake.
    if (t.localPosition() != writtenPosition_) restPosition_ = t.localPosition() - positionOffset_;
    // The last write was rest * offset, so multiplying by the inverse offset on the right leaves
    // the new rest rotation.
    if (t.localRotation() != writtenRotation_) {
      restRotation_ = t.localRotation() * glm::inverse(glm::quat(glm::radians(rotationOffset_)));
    }
  }
  positionOffset_ = position;
  rotationOffset_ = rotationDegrees;
  // The shake count decides, not the offset, which can be zero in the middle of a shake.
  applied_ = shakes_.size() > 0;
  if (!applied_) {
    positionOffset_ = glm::vec3(0.0f);
    rotationOffset_ = glm::vec3(0.0f);
    t.SetLocalPosition(restPosition_);
    t.SetLocalRotation(restRotation_);
    return;
  }
  t.SetLocalPosition(restPosition_ + position);
  t.SetLocalRotation(restRotation_ * glm::quat(glm::radians(rotationDegrees)));
  // Read back from the transform, so next frame's exact comparison uses the values it really
  // holds.
  writtenPosition_ = t.localPosition();
  writtenRotation_ = t.localRotation();
}

}  // namespace ds
