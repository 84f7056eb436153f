/*
 * Fills the story panel from stored state: Level_Story rereads the level and the chapter on each
 * call, hides the texts of all three chapters, then shows the chosen one and its chapter's
 * buttons. OnFirstFrame runs it once, and later choices take the same path. A chapter outside 1 to
 * 3 ends with no story and the button groups unchanged.
 */
#include "mission/objective.h"

#include "core/game_manager.h"
#include "core/save_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"

namespace ds {

namespace {

void HideAll(Array<Ref<Text>>& stories) {
  for (const Ref<Text>& story : stories) {
    // An unset entry is skipped, so a gap in the list does not keep later stories on screen.
    if (Text* text = story.Get()) text->gameObject().SetActive(false);
  }
}

void StopVoices(Array<Ref<Text>>& stories) {
  for (const Ref<Text>& story : stories) {
    Text* text = story.Get();
    if (text == nullptr) continue;
    if (auto* voice = text->gameObject().GetComponent<AudioSource>()) voice->Stop();
  }
}

}  // namespace

void Objective::Describe(TypeBuilder<Objective>& t) {
  t.Field("LevelStory", &Objective::LevelStory)
      .Field("LevelStory2", &Objective::LevelStory2)
      .Field("LevelStory3", &Objective::LevelStory3)
      .Field("Chapter1Levels", &Objective::Chapter1Levels)
      .Field("Chapter2Levels", &Objective::Chapter2Levels)
      .Field("Chapter3Levels", &Objective::Chapter3Levels)
      .Field("SelectedLevels", &Objective::SelectedLevels)
      .Op("Level_Story", &Objective::Level_Story)
      .Op("StopSound", &Objective::StopSound);
}

void Objective::OnFirstFrame() {
  ShowOnlyLevelsOf(GameManager::Statics(host()).Mode);
  Level_Story();
}

void Objective::Level_Story() {
  SelectedLevels = Get(store(), keys::SelectedLevel);
  // All three lists, because the story on screen may belong to the chapter shown before.
  HideAll(LevelStory);
  HideAll(LevelStory2);
  HideAll(LevelStory3);
  const int chapter = GameManager::Statics(host()).Mode;
  Array<Ref<Text>>* stories = StoriesOf(chapter);
  if (stories == nullptr) return;
  // A level without a story still shows its chapter's buttons.
  gameObject().world().Guarded(*this, "Level_Story",
                               [&] { (*stories)[SelectedLevels]->gameObject().SetActive(true); });
  ShowOnlyLevelsOf(chapter);
}

void Objective::StopSound() {
  StopVoices(LevelStory);
  StopVoices(LevelStory2);
}

Array<Ref<Text>>* Objective::StoriesOf(int chapter) {
  switch (chapter) {
    case 1:
      return &LevelStory;
    case 2:
      return &LevelStory2;
    case 3:
      return &LevelStory3;
    default:
      return nullptr;
  }
}

void Objective::ShowOnlyLevelsOf(int chapter) {
  if (StoriesOf(chapter) == nullptr) return;
  // Exactly one group is on: chapter 2 gives off, on, off. The check above keeps an unknown
  // chapter from turning all three off.
  Chapter1Levels->SetActive(chapter == 1);
  Chapter2Levels->SetActive(chapter == 2);
  Chapter3Levels->SetActive(chapter == 3);
}

}  // namespace ds
