#pragma once

#include <string>
#include <string_view>

#include "platform/engine/array.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/template_library.h"
#include "platform/engine/world.h"

namespace ds {

class Button;
class Loading;
class Objective;
class Text;

// The chapter and level selection screen ("LevelSelection 1"). The player
// picks a chapter, then one of its open levels, and Continue starts that
// level's mission through the loading screen. Which levels are open comes
// from the store's "UnlockedLevel<chapter>"; the newest open level carries a
// "new" marker until the chapter's tenth level has been started once. A
// finished mission can send the player straight back into its chapter's list.
//
// The per-level arrays are indexed by level index and shared by the three
// chapters. Continue starts only a level of the open chapter chosen on this
// screen: opening a chapter forgets the choice made in another.
class Level_Selection : public Component {
 public:
  static constexpr std::string_view kTypeName = "Level_Selection";
  static void Describe(TypeBuilder<Level_Selection>& t);

  void OnCreated() override;
  void OnFrame() override;

  void Chapter(int chapter);
  void SelectChapter_OpenLevelSelection(int chapter);
  void Level_Select(int levelNo);
  void ConTinue();
  void Level_to_Chapter_BackBtn();
  void Back2Main();
  void RewardVideo();
  void ShowAd_01();
  void DownLoadNewMissions(std::string link);
  void DesertCity();
  void Disable_SwipeInst();
  void DeactivateBothChaptersUnlockInst();
  void Deactivate_SecondChapter_UnlockInst();
  void Deactivate_ThirdChapter_UnlockInst();

  // Creates the chapters' "UnlockedLevel" keys, then applies the developer
  // switches (developer mode only).
  void MakeLevelPrefs();

  // Developer switches: they rewrite the player's progress, so they act only
  // in developer mode.
  bool TestingAllLock = false;
  bool TestingAllUnlock = false;
  bool TestingCh01Complete = false;
  bool TestingCh02Complete = false;  // completes chapter 3, whatever its name says
  ObjectRef SwipeInst;
  float SwipeInst_lifetime = 0.0f;
  Ref<Objective> _Objective;
  Ref<Text> CashText;
  Array<ObjectRef> UnlockImg;
  Array<Ref<Button>> LevelButtons;
  Array<ObjectRef> SelectedLevelImgs;
  Array<ObjectRef> NewlyUnlockedImgs;
  Array<ObjectRef> NewlyUnlockedSymbol;
  Array<ObjectRef> NewlyUnlockedSymbol_B;  // chapter 1
  Array<ObjectRef> NewlyUnlockedSymbol_C;  // chapter 2
  Array<ObjectRef> NewlyUnlockedSymbol_D;  // chapter 3
  Array<ObjectRef> RemoveItems;
  Ref<ds::Loading> Loading;
  TemplateRef MM_Sound;
  ObjectRef ChaptersPanel;
  ObjectRef LevelPanel;
  ObjectRef Chapter2Lock;
  ObjectRef Chapter3Lock;
  ObjectRef SideInfoPanel;
  ObjectRef Chapter2_UnlockInst;
  ObjectRef Chapter3_UnlockInst;
  ObjectRef Continue;
  int unlockedLevel = 0;     // the open chapter's highest open level index
  std::string sceneName;     // the open chapter's mission scene
  bool levelChosen = false;  // an open level of the open chapter was chosen here

  static constexpr int kChapters = 3;
  static constexpr std::string_view kChapter1Scene = "GamePlay";
  static constexpr std::string_view kChapters2And3Scene = "Sandstorm";
  static constexpr std::string_view kArmoryScene = "Inventory";
  static constexpr std::string_view kDesertCityScene = "Desert City";
  static constexpr std::string_view kMenuMusicTag = "sound";

 private:
  void ApplyDeveloperSwitches();
  void SetAllChapters(int unlocked, int level10Played);
  void HideNewLevelMarkers();
  void ShowNewLevelMarkers(int chapter, int level);
  Array<ObjectRef>* ChapterMarkers(int chapter);
  void StartMenuMusic();
  void OpenLevels(int chapter);
  void ForgetChosenLevel();
  void ShowLevelStory();
  template <class F>
  void Step(std::string_view operation, F&& step) {
    gameObject().world().Guarded(*this, operation, std::forward<F>(step));
  }
};

}  // namespace ds
