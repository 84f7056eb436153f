#pragma once

#include <glm/vec3.hpp>

#include "platform/camera/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

class FPSPlayer;
class WeaponSet;

// The last-kill camera's bullet, inside the mission controller's
// `LastBulletAnim` group: showing the group starts the flight from the
// bullet's own position to the body part the player hit last, while the
// global time scale climbs from `intialTimeScale` to `finalTimeScale`; then
// the controls come back and the weapon reloads. The flight runs once per
// mission. With no body part hit in the mission there is nowhere to fly:
// the bullet lands at once, and the controls still come back.
class BulletProjectile : public Component {
 public:
  static constexpr std::string_view kTypeName = "BulletProjectile";
  static void Describe(TypeBuilder<BulletProjectile>& t);

  void AllowBulletLerp();
  void ReActivatePlayerControls();
  // The flight has started in this mission (it never runs twice).
  bool flightStarted() const { return flightStarted_; }

  void OnEnabled() override;
  void OnFrame() override;

  ObjectRef TouchControlsCanvas;
  ObjectRef Crosshair;
  ObjectRef AnimBorder;
  ObjectRef PlayerObject;
  Ref<Camera> Player_MainCamera;
  Ref<WeaponSet> WeaponSetComponent;
  ObjectRef BulletHitObject;  // the body part of the player's latest hit
  float upperDistanceLimit = 0.0f;
  float LastKillForce = 0.0f;
  glm::vec3 initialPos{0.0f};
  glm::vec3 finalPos{0.0f};
  glm::vec3 intialScale{1.0f};
  glm::vec3 finalScale{1.0f};
  float intialTimeScale = 0.1f;
  float finalTimeScale = 1.0f;
  float TimetoLerp = 1.0f;
  float t = 0.0f;
  float initialWait = 0.0f;
  bool AllowLerp = false;
  float actualCamFarClipPlane = 0.0f;
  Ref<FPSPlayer> PlayerComponent;

 private:
  void StartFlight();
  void Fly(float step);
  void Land();
  // Runs one step; a missing scene reference ends that step only, so an
  // unset border cannot keep the controls from coming back.
  template <class F>
  void Step(std::string_view callback, F&& step);

  bool flightStarted_ = false;
};

}  // namespace ds
