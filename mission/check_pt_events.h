#pragma once

#include <string_view>

#include "platform/engine/scene_event.h"
#include "platform/engine/world.h"

namespace ds {

// A trigger volume that raises `checkPtEvent` each time the player walks in
// (not once: a level that wants it once hides the volume in the event).
class CheckPtEvents : public Component {
 public:
  static constexpr std::string_view kTypeName = "CheckPtEvents";
  static void Describe(TypeBuilder<CheckPtEvents>& t);

  static constexpr std::string_view kPlayerTag = "Player";

  void OnTriggerEnter(Collider& other) override;

  SceneEvent checkPtEvent;
};

}  // namespace ds
