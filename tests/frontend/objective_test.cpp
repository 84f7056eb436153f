/*
 * Drives the story panel inside a loaded level selection. A test puts the chapter into
 * GameManager's Mode and the level into the store, calls Level_Story, then reads back which
 * stories, level groups and voices are on. Both values must be written before that call, because
 * the panel picks them up there.
 */
#include <string>

#include "core/game_manager.h"
#include "mission/objective.h"
#include "platform/audio/audio_source.h"
#include "tests/frontend/level_selection_fixture.h"

namespace ds::testing {
namespace {

// The story panel of the level selection, shown as the level list shows it.
class ObjectiveTest : public FrontendTest {
 protected:
  Objective& Panel() {
    LevelSelection();
    Object("Canvas/Levels").SetActive(true);
    return Component<Objective>("Canvas/Levels/Story");
  }
  static std::string Story(int chapter, int level) {
    return "Canvas/Levels/Story/Chapter" + std::to_string(chapter) + "_" + std::to_string(level);
  }
  // Counts the whole grid of three chapters by three levels, so a story left showing from an
  // earlier chapter raises the total above 1.
  int StoriesShown() {
    int shown = 0;
    for (int chapter = 1; chapter <= 3; ++chapter) {
      for (int level = 0; level < 3; ++level) shown += Shown(Story(chapter, level)) ? 1 : 0;
    }
    return shown;
  }
};

TEST_F(ObjectiveTest, ShowsTheStoredLevelsStoryOfTheCurrentChapterOnly) {
  Objective& panel = Panel();
  // 0 and 4 have no stories. They come after 3, when a story is still showing, so a count of 0
  // proves that the panel hides the old one.
  for (int chapter : {1, 2, 3, 0, 4}) {
    SCOPED_TRACE(chapter);
    GameManager::Statics(host).Mode = chapter;
    Write(keys::SelectedLevel, 1);
    panel.Level_Story();
    EXPECT_EQ(panel.SelectedLevels, 1);
    const bool known = chapter >= 1 && chapter <= 3;
    EXPECT_EQ(StoriesShown(), known ? 1 : 0);
    if (known) {
      EXPECT_TRUE(Shown(Story(chapter, 1)));
      for (int group = 1; group <= 3; ++group) {
        EXPECT_EQ(Shown("Canvas/Levels/Chapter" + std::to_string(group) + "Levels"),
                  group == chapter);
      }
    }
  }
}

// A level without a story costs one line; its chapter's buttons still show.
TEST_F(ObjectiveTest, ALevelWithoutAStoryStillShowsItsChaptersLevels) {
  Objective& panel = Panel();
  GameManager::Statics(host).Mode = 2;
  Write(keys::SelectedLevel, 7);
  panel.Level_Story();
  EXPECT_TRUE(Logged("'LevelStory2[7]' is out of range"));
  EXPECT_EQ(StoriesShown(), 0);
  EXPECT_TRUE(Shown("Canvas/Levels/Chapter2Levels"));
  EXPECT_FALSE(Shown("Canvas/Levels/Chapter1Levels"));
}

// The stop control silences chapters 1 and 2; chapter 3's voices play on.
TEST_F(ObjectiveTest, StopSoundSilencesTheFirstTwoChaptersVoices) {
  for (int chapter = 1; chapter <= 3; ++chapter) {
    SCOPED_TRACE(chapter);
    Objective& panel = Panel();
    GameManager::Statics(host).Mode = chapter;
    Write(keys::SelectedLevel, 0);
    panel.Level_Story();
    AudioSource& voice = Component<AudioSource>(Story(chapter, 0));
    // Checked first, so that the silence after StopSound cannot come from a voice that never
    // started.
    EXPECT_TRUE(voice.isPlaying());
    panel.StopSound();
    EXPECT_EQ(voice.isPlaying(), chapter == 3);
  }
}

}  // namespace
}  // namespace ds::testing
