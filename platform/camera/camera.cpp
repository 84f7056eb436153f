/*
 * Keeps each host's list of live cameras and picks the main one from it. Cameras join the list in
 * OnEnabled and leave it in OnDisabled, so its raw pointers stay valid only while the two calls
 * are paired.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/host.h"
#include "platform/engine/world.h"

namespace ds {

namespace {

// The host's live cameras, in the order they became live.
struct LiveCameras : HostService {
  explicit LiveCameras(Host&) {}
  std::vector<Camera*> cameras;
};

}  // namespace

void Camera::OnEnabled() {
  host().Service<LiveCameras>().cameras.push_back(this);
}

void Camera::OnDisabled() {
  std::erase(host().Service<LiveCameras>().cameras, this);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("farClipPlane", &Camera::farClipPlane)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("fieldOfView", &Camera::fieldOfView);
}

Camera* Camera::Main(const World& world) {
  Camera* only = nullptr;
  int candidates = 0;
  for (Camera* camera : world.host().Service<LiveCameras>().cameras) {
    if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) {
      only = camera;
      ++candidates;
    }
  }
  // List order is the order of enabling, which need not match the scene's, so `only` is the answer
  // just when it is null or the sole candidate.
  if (candidates < 2) return only;
  // Scene order decides between several.
  for (GameObject* object : world.FindAllWithTag("MainCamera")) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      auto* camera = dynamic_cast<Camera*>(object->component(i));
      if (camera && camera->isActiveAndEnabled()) return camera;
    }
  }
  return nullptr;
}

}  // namespace ds
