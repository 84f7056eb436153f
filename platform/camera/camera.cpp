#include "platform/camera/camera.h"

#include "platform/engine/world.h"

namespace ds {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("farClipPlane", &Camera::farClipPlane)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("fieldOfView", &Camera::fieldOfView);
}

Camera* Camera::Main(const World& world) {
  for (GameObject* object : world.FindAllWithTag("MainCamera")) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      auto* camera = dynamic_cast<Camera*>(object->component(i));
      if (camera && camera->isActiveAndEnabled()) return camera;
    }
  }
  return nullptr;
}

}  // namespace ds
