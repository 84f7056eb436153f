#pragma once

#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace ds {

class Text;

// The story panel of the level-selection screen: the story text of the
// chosen level ("SelectedLevel") in the current chapter, and that chapter's
// group of level buttons. One story text per level index and chapter; each
// text carries its own voice-over (an AudioSource on its object).
class Objective : public Component {
 public:
  static constexpr std::string_view kTypeName = "Objective";
  static void Describe(TypeBuilder<Objective>& t);

  void OnFirstFrame() override;

  // Shows the story of the stored level for the current chapter; the level
  // selection calls it whenever a chapter or a level is chosen.
  void Level_Story();
  // Silences the voice-overs of chapters 1 and 2.
  void StopSound();

  Array<Ref<Text>> LevelStory;   // chapter 1, by level index
  Array<Ref<Text>> LevelStory2;  // chapter 2
  Array<Ref<Text>> LevelStory3;  // chapter 3
  ObjectRef Chapter1Levels;
  ObjectRef Chapter2Levels;
  ObjectRef Chapter3Levels;
  int SelectedLevels = 0;  // the level index last shown

 private:
  // The chapter's stories, or nullptr for a chapter outside 1 to 3.
  Array<Ref<Text>>* StoriesOf(int chapter);
  void ShowOnlyLevelsOf(int chapter);
};

}  // namespace ds
