#pragma once

#include <string_view>

#include "core/click_action_list.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/world.h"

namespace ds {

// A level's hook on the last kill: while its object is active it waits on
// the mission's last-kill list, and 4.5 seconds after the kill target is
// reached it raises `LastKillTrigger` (a banner, an exit, a cut-scene).
// Hidden with its level, it stops waiting.
class LevelStory : public Component {
 public:
  static constexpr std::string_view kTypeName = "LevelStory";
  static void Describe(TypeBuilder<LevelStory>& t);

  void OnEnabled() override;
  void OnDisabled() override;

  void LastKill();

  SceneEvent LastKillTrigger;

 private:
  ClickActionList::Ticket ticket_ = 0;
};

}  // namespace ds
