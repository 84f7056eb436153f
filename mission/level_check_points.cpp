#include "mission/level_check_points.h"

#include "core/save_keys.h"
#include "mission/game_play.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"

namespace ds {

void LevelCheckPoints::Describe(TypeBuilder<LevelCheckPoints>& t) {
  t.Field("checkpointSound", &LevelCheckPoints::checkpointSound)
      .Field("ObjectiveCompleteSound", &LevelCheckPoints::ObjectiveCompleteSound)
      .Field("selectedLevel", &LevelCheckPoints::selectedLevel)
      .Field("Objective", &LevelCheckPoints::Objective)
      .Field("ObjectiveComplete", &LevelCheckPoints::ObjectiveComplete)
      .Field("game", &LevelCheckPoints::game)
      .Op("ObjectiveCompleted", &LevelCheckPoints::ObjectiveCompleted)
      .Op("playSound", &LevelCheckPoints::playSound)
      .Op("completeLevel", &LevelCheckPoints::completeLevel);
}

void LevelCheckPoints::OnFirstFrame() {
  checkpointSound = gameObject().GetComponent<AudioSource>();
  selectedLevel = Get(store(), keys::SelectedLevel);
}

// The lines follow the level index alone, so a level shows the same line in
// every chapter.
std::string_view LevelCheckPoints::ObjectiveTextFor(int levelIndex) {
  switch (levelIndex) {
    case 0:
    case 5:
      return "Map Found";
    case 1:
      return "Bar Attendant Found";
    case 2:
    case 6:
      return "Key Found";
    case 3:
    case 4:
      return "All Zombies Killed";
    default:
      return {};
  }
}

void LevelCheckPoints::ObjectiveCompleted() {
  const std::string_view line = ObjectiveTextFor(selectedLevel);
  // A HUD without its objective line still shows the banner and wins.
  if (!line.empty()) {
    gameObject().world().Guarded(*this, "ObjectiveCompleted",
                                 [&] { Objective->text = std::string(line); });
  }
  playSound();
}

// Called twice, it wins twice; the mission pays for the first only.
void LevelCheckPoints::playSound() {
  gameObject().world().Guarded(*this, "playSound", [&] { ObjectiveComplete->SetActive(true); });
  gameObject().world().Guarded(*this, "playSound",
                               [&] { checkpointSound->PlayOneShot(ObjectiveCompleteSound); });
  Invoke("completeLevel", kCompleteDelay);
}

void LevelCheckPoints::completeLevel() {
  game->LevelCompleted();
}

}  // namespace ds
