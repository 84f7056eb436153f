#include "platform/fps/camera_controller.h"

#include "platform/camera/camera.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"

namespace ds {

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.Field("playerObj", &CameraController::playerObj);
}

void CameraController::OnCreated() {
  if (!playerObj) playerObj = gameObject().parent();
}

FPSPlayer* CameraController::player() const {
  GameObject* object = playerObj.Get();
  return object ? object->GetComponent<FPSPlayer>() : nullptr;
}

FPSPlayer* CameraController::FindPlayer(const World& world) {
  Camera* camera = Camera::Main(world);
  if (!camera) return nullptr;
  auto* controller = camera->gameObject().GetComponent<CameraController>();
  return controller ? controller->player() : nullptr;
}

}  // namespace ds
