#pragma once

#include <string>
#include <string_view>

#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace ds {

class AudioSource;
class GamePlay;
class Text;

// A level's objective-complete banner: a scene event (the last kill, a
// checkpoint reached) calls ObjectiveCompleted, the HUD's objective line says
// what was done, the banner comes up with its sound, and the level is won two
// seconds later.
class LevelCheckPoints : public Component {
 public:
  static constexpr std::string_view kTypeName = "LevelCheckPoints";
  static void Describe(TypeBuilder<LevelCheckPoints>& t);

  void OnFirstFrame() override;

  void ObjectiveCompleted();
  void playSound();
  void completeLevel();

  // The objective line for a level index; empty where the line stays as it is.
  static std::string_view ObjectiveTextFor(int levelIndex);

  static constexpr double kCompleteDelay = 2.0;

  Ref<AudioSource> checkpointSound;  // its own, taken on its first frame
  std::string ObjectiveCompleteSound;
  int selectedLevel = 0;  // the level index, read on its first frame
  Ref<Text> Objective;
  ObjectRef ObjectiveComplete;
  Ref<GamePlay> game;
};

}  // namespace ds
