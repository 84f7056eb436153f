#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Mouse look on the player's camera: lookX turns the player's body (yaw),
// lookY tilts the camera (pitch, clamped). Degrees per unit of look input =
// sensitivity, which comes from the store's "Sensitivity" as the mission
// starts. Switching it off freezes the view (door tutorial, death).
class LookController : public Component {
 public:
  static constexpr std::string_view kTypeName = "LookController";
  static void Describe(TypeBuilder<LookController>& t);

  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnFrame() override;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

  ObjectRef playerObj;  // turned by yaw; the camera's parent when unset
  float sensitivity = 1.0f;
  float minimumPitch = -60.0f;  // degrees, looking down
  float maximumPitch = 60.0f;   // looking up

 private:
  GameObject* Body() const;
  // Takes the current view as the starting angles, so that whatever turned
  // the camera while looking was off is kept.
  void ReadAngles();

  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
};

}  // namespace ds
