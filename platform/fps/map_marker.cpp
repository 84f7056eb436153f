/*
 * Copies this object's position and flattened heading to a separate marker object each frame, and
 * ties the marker's active state to its own enabling.
 */
#include "platform/fps/map_marker.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/host.h"

namespace ds {

void MapMarker::Describe(TypeBuilder<MapMarker>& t) {
  t.Field("marker", &MapMarker::marker).Field("height", &MapMarker::height);
}

void MapMarker::OnEnabled() {
  if (GameObject* icon = marker.Get()) icon->SetActive(true);
  // Places the icon at once, so it does not show at its old position until the next frame.
  OnFrame();
}

void MapMarker::OnDisabled() {
  if (GameObject* icon = marker.Get()) icon->SetActive(false);
}

void MapMarker::OnFrame() {
  GameObject* icon = marker.Get();
  if (!icon) return;
  icon->transform().SetPosition(transform().position() + glm::vec3(0.0f, height, 0.0f));
  // Only the heading: the map is seen from above.
  const glm::vec3 facing = transform().forward();
  // Zero faces +z; a facing of (1, 0, 0) gives a quarter turn.
  const float heading = std::atan2(facing.x, facing.z);
  icon->transform().SetRotation(glm::angleAxis(heading, glm::vec3(0, 1, 0)));
}

}  // namespace ds
