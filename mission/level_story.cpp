/*
 * Adds a callback to the mission's LastEnemy list when enabled and removes it by ticket when
 * disabled, so the list reaches LastKill only in between.
 */
#include "mission/level_story.h"

#include "core/game_play_statics.h"

namespace ds {

void LevelStory::Describe(TypeBuilder<LevelStory>& t) {
  t.Field("LastKillTrigger", &LevelStory::LastKillTrigger).Op("LastKill", &LevelStory::LastKill);
}

void LevelStory::OnEnabled() {
  ticket_ = GamePlayStatics::Of(host()).LastEnemy.Add(*this, [this] { LastKill(); });
}

void LevelStory::OnDisabled() {
  GamePlayStatics::Of(host()).LastEnemy.Remove(ticket_);
  ticket_ = 0;
}

void LevelStory::LastKill() {
  LastKillTrigger.Raise();
}

}  // namespace ds
