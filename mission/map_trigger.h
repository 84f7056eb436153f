#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"

namespace ds {

class CameraShake;
class GamePlay;
class Slider;

// A trigger volume that scripts a level without code. As an exit it insists
// on the level's kill target: reached too early it shows a reminder, reached
// after the last kill it runs its event and completes the level 1.5 s later
// (handing out five grenades first when it is a supply). As a simple trigger
// it only runs its event. It can also fill a planting bar while the player
// stays inside, run a delayed event and shake the camera. Each entry of the
// player counts once: the volume is armed again when any body leaves it.
class MapTrigger : public Component {
 public:
  static constexpr std::string_view kTypeName = "MapTrigger";
  static void Describe(TypeBuilder<MapTrigger>& t);

  static constexpr std::string_view kPlayerTag = "Player";
  // How long the reminder shows, and how long the exit waits to complete.
  static constexpr float kReminderSeconds = 1.5f;
  static constexpr float kExitSeconds = 1.5f;
  static constexpr int kGrenadesPerSupply = 5;
  // The planting bar runs from 0 to 100 and fills at 20 a second: 5 s.
  static constexpr float kPlantingFull = 100.0f;
  static constexpr float kPlantingPerSecond = 20.0f;

  void OnFirstFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Runs `DelayTrigger` after `delaytime` seconds of game time, then shakes
  // the camera when `ShakeCam` is set.
  void TriggerDelay(float delaytime);
  Sequence TriggerDelays(float delaytime);
  // One camera shake with this trigger's values, when `ShakeCam` is set.
  void ActivateCamShake();
  Sequence ShowReminder();
  Sequence CompleteAfterExit();

  SceneEvent OnTrigger;
  SceneEvent DelayTrigger;
  SceneEvent OnSliderComplete;
  SceneEvent TriggerExit;
  ObjectRef killAllEnemiesDialog;
  bool temp = true;  // armed: the player's next entry counts
  Ref<GamePlay> game;
  bool isGrenade = false;
  bool SimpleTrigger = false;
  bool isSlider = false;
  Ref<Slider> plantingSlider;
  bool ShakeCam = false;
  float Shake_Magnitude = 0.0f;
  float Shake_Roughness = 0.0f;
  float Shake_fadeinTime = 0.0f;
  float Shake_fadeoutTime = 0.0f;
  Ref<CameraShake> cameraShakeService;

 private:
  bool AllEnemiesDead() const;
  void HandOutGrenades();
  void PlayOwnSound();
};

}  // namespace ds
