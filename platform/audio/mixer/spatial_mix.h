#pragma once

#include <glm/vec3.hpp>

namespace ds {

// Where the player hears from: the main camera's position and its right.
struct Listener {
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};  // of unit length
};

// How loud a sound is and where it sits between the ears.
struct Placement {
  float gain = 1.0f;
  float pan = 0.0f;  // -1 all left, 0 centred, 1 all right
};

struct SpatialSettings {
  float blend = 0.0f;  // 0 plays flat, 1 fully placed in the world
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
};

// Inverse-distance roll-off: full gain within minDistance, minDistance / d
// beyond it, and no quieter than at maxDistance further out. The pan is the
// direction's side in the listener's view. `blend` mixes flat and placed.
// Without a listener everything plays flat.
Placement Spatialize(const Listener* listener, glm::vec3 at, const SpatialSettings& settings);

}  // namespace ds
