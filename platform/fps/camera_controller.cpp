/*
 * Switches the view to an optional outside camera by activating that camera's object, and leads
 * from the main camera to the player. OnFrame reads the input record and passes the wanted state
 * to SetThirdPerson, which also serves OnDisabled.
 */
#include "platform/fps/camera_controller.h"

#include "platform/camera/camera.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_player.h"
#include "platform/fps/input_state.h"

namespace ds {

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.Field("playerObj", &CameraController::playerObj)
      .Field("thirdPersonCamera", &CameraController::thirdPersonCamera)
      .Field("holdForThirdPerson", &CameraController::holdForThirdPerson);
}

// Every mission starts in first person.
void CameraController::OnCreated() {
  if (!playerObj) playerObj = gameObject().parent();
  // Done directly, because thirdPerson_ starts false and SetThirdPerson(false) would return before
  // hiding an object the scene left active.
  if (GameObject* outside = thirdPersonCamera.Get()) outside->SetActive(false);
}

void CameraController::OnFrame() {
  const InputRecord& input = host().Service<InputState>().record;
  if (holdForThirdPerson) {
    SetThirdPerson(input.toggleCameraHold);
  } else if (input.toggleCameraDown) {
    SetThirdPerson(!thirdPerson_);
  }
}

// A hidden or switched-off camera rig must not leave the view outside.
void CameraController::OnDisabled() {
  SetThirdPerson(false);
}

void CameraController::SetThirdPerson(bool on) {
  GameObject* outside = thirdPersonCamera.Get();
  // With no outside camera, a request to switch on counts as off, so the flag is not set for a
  // view that is not there.
  if (!outside) on = false;
  if (on == thirdPerson_) return;
  thirdPerson_ = on;
  if (outside) outside->SetActive(on);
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
