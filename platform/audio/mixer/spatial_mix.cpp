/*
 * Works out a sound's gain and pan from its offset to the listener, as a pure function with no
 * state.
 */
#include "platform/audio/mixer/spatial_mix.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace ds {

namespace {

// Nearer than this the sound is on the listener's head: centred.
constexpr float kOnTheListener = 1e-3f;

}  // namespace

Placement Spatialize(const Listener* listener, glm::vec3 at, const SpatialSettings& settings) {
  const float blend = std::clamp(settings.blend, 0.0f, 1.0f);
  if (!listener || blend <= 0.0f) return {};
  const glm::vec3 offset = at - listener->position;
  const float distance = glm::length(offset);
  // The floor keeps the divisor below above zero even when both distances are 0.
  const float nearest = std::max(settings.minDistance, kOnTheListener);
  const float farthest = std::max(settings.maxDistance, nearest);
  // With minDistance 1, a sound 4 away gets 0.25; at blend 0.5 the returned gain is 0.625, halfway
  // to flat.
  const float placedGain = nearest / std::clamp(distance, nearest, farthest);
  const float placedPan =
      distance > kOnTheListener
          ? std::clamp(glm::dot(offset / distance, listener->right), -1.0f, 1.0f)
          : 0.0f;
  return {1.0f + (placedGain - 1.0f) * blend, placedPan * blend};
}

}  // namespace ds
