#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/type_builder.h"

namespace ds {

// Runs a level's start animation: its start event on the first frame, its
// delay event `Delay_Time` seconds later, and its end `Anim_lifetime` seconds
// after the start, when the object hides itself. However the object is
// hidden (its own end, a skip button), the pending events are dropped and
// the end event runs, so the end event is where the controls come back.
class StartAnimationControl : public Component {
 public:
  static constexpr std::string_view kTypeName = "StartAnimationControl";
  static void Describe(TypeBuilder<StartAnimationControl>& t);

  void OnFirstFrame() override;
  void OnDisabled() override;
  void DelayCall();
  void DisableAnimFunc();

  float Anim_lifetime = 0.0f;  // seconds of game time
  float Delay_Time = 0.0f;     // seconds of game time
  SceneEvent OnAnimEnableFunc;
  SceneEvent AfterDelay;
  SceneEvent OnAnimDisableFunc;
};

// True while `object` or a parent of it is being destroyed (a scene switch,
// a Destroy): its end events would reach into a scene that is going away.
bool IsBeingDestroyed(const GameObject& object);

}  // namespace ds
