/*
 * Runs the chapter and level lists from the save store and the game statics. OnCreated prepares
 * the keys and hides leftovers, then reopens the last chapter's list if game.level is set.
 * SelectChapter_OpenLevelSelection locks the entries, reads the chapter's progress into
 * unlockedLevel and lets OpenLevels uncover what is open. Level_Select checks a pick against
 * unlockedLevel and sets levelChosen, without which ConTinue refuses to start; ConTinue then hands
 * sceneName to the loading screen.
 */
#include "frontend/level_selection.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/save_keys.h"
#include "frontend/loading.h"
#include "mission/level_progress.h"
#include "mission/objective.h"
#include "platform/app/application.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ads_controller.h"

namespace ds {

void Level_Selection::Describe(TypeBuilder<Level_Selection>& t) {
  t.Field("TestingAllLock", &Level_Selection::TestingAllLock)
      .Field("TestingAllUnlock", &Level_Selection::TestingAllUnlock)
      .Field("TestingCh01Complete", &Level_Selection::TestingCh01Complete)
      .Field("TestingCh02Complete", &Level_Selection::TestingCh02Complete)
      .Field("SwipeInst", &Level_Selection::SwipeInst)
      .Field("SwipeInst_lifetime", &Level_Selection::SwipeInst_lifetime)
      .Field("_Objective", &Level_Selection::_Objective)
      .Field("CashText", &Level_Selection::CashText)
      .Field("UnlockImg", &Level_Selection::UnlockImg)
      .Field("LevelButtons", &Level_Selection::LevelButtons)
      .Field("SelectedLevelImgs", &Level_Selection::SelectedLevelImgs)
      .Field("NewlyUnlockedImgs", &Level_Selection::NewlyUnlockedImgs)
      .Field("NewlyUnlockedSymbol", &Level_Selection::NewlyUnlockedSymbol)
      .Field("NewlyUnlockedSymbol_B", &Level_Selection::NewlyUnlockedSymbol_B)
      .Field("NewlyUnlockedSymbol_C", &Level_Selection::NewlyUnlockedSymbol_C)
      .Field("NewlyUnlockedSymbol_D", &Level_Selection::NewlyUnlockedSymbol_D)
      .Field("RemoveItems", &Level_Selection::RemoveItems)
      .Field("Loading", &Level_Selection::Loading)
      .Field("MM_Sound", &Level_Selection::MM_Sound)
      .Field("ChaptersPanel", &Level_Selection::ChaptersPanel)
      .Field("LevelPanel", &Level_Selection::LevelPanel)
      .Field("Chapter2Lock", &Level_Selection::Chapter2Lock)
      .Field("Chapter3Lock", &Level_Selection::Chapter3Lock)
      .Field("SideInfoPanel", &Level_Selection::SideInfoPanel)
      .Field("Chapter2_UnlockInst", &Level_Selection::Chapter2_UnlockInst)
      .Field("Chapter3_UnlockInst", &Level_Selection::Chapter3_UnlockInst)
      .Field("Continue", &Level_Selection::Continue)
      .Field("unlockedLevel", &Level_Selection::unlockedLevel)
      .Field("sceneName", &Level_Selection::sceneName)
      .Field("levelChosen", &Level_Selection::levelChosen)
      .Op("Chapter", &Level_Selection::Chapter)
      .Op("SelectChapter_OpenLevelSelection", &Level_Selection::SelectChapter_OpenLevelSelection)
      .Op("Level_Select", &Level_Selection::Level_Select)
      .Op("ConTinue", &Level_Selection::ConTinue)
      .Op("Level_to_Chapter_BackBtn", &Level_Selection::Level_to_Chapter_BackBtn)
      .Op("Back2Main", &Level_Selection::Back2Main)
      .Op("RewardVideo", &Level_Selection::RewardVideo)
      .Op("ShowAd_01", &Level_Selection::ShowAd_01)
      .Op("DownLoadNewMissions", &Level_Selection::DownLoadNewMissions)
      .Op("DesertCity", &Level_Selection::DesertCity)
      .Op("Disable_SwipeInst", &Level_Selection::Disable_SwipeInst)
      .Op("DeactivateBothChaptersUnlockInst", &Level_Selection::DeactivateBothChaptersUnlockInst)
      .Op("Deactivate_SecondChapter_UnlockInst",
          &Level_Selection::Deactivate_SecondChapter_UnlockInst)
      .Op("Deactivate_ThirdChapter_UnlockInst",
          &Level_Selection::Deactivate_ThirdChapter_UnlockInst);
}

// --- Opening the screen ------------------------------------------------------

void Level_Selection::OnCreated() {
  MakeLevelPrefs();
  // Must run before Chapter, which may put a marker on the newest level that this would take off
  // again.
  HideNewLevelMarkers();
  Step("OnCreated", [&] { Continue->SetActive(false); });
  if (IsOn(store(), keys::removeads)) {
    for (ObjectRef& item : RemoveItems) Step("OnCreated", [&] { item->SetActive(false); });
  }
  StartMenuMusic();
  // Every chapter is open.
  Step("OnCreated", [&] { Chapter3Lock->SetActive(false); });
  Step("OnCreated", [&] { Chapter2Lock->SetActive(false); });
  GameManagerStatics& game = GameManager::Statics(host());
  // When set, this sends the player past the chapter panel into the list of the chapter in Mode. A
  // Mode outside 1 to 3 opens no list, because Chapter ignores it.
  if (game.level) {
    Chapter(game.Mode);
    Step("OnCreated", [&] { SideInfoPanel->SetActive(true); });
  }
  // Chapter 1's key stands for all three. After TestingAllUnlock in developer mode it already
  // exists, so the ones written there are not set back to zero.
  if (!Has(store(), keys::ChapterLevel10Played(1))) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
      Set(store(), keys::ChapterLevel10Played(chapter), 0);
    }
  }
  Invoke("Disable_SwipeInst", SwipeInst_lifetime);
}

void Level_Selection::MakeLevelPrefs() {
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    // Zero opens level 0 alone, as OpenLevels runs from 0 through the stored value. A key that
    // exists keeps the player's progress.
    if (!Has(store(), keys::UnlockedLevel(chapter))) Set(store(), keys::UnlockedLevel(chapter), 0);
  }
  ApplyDeveloperSwitches();
}

void Level_Selection::ApplyDeveloperSwitches() {
  const bool any = TestingAllLock || TestingAllUnlock || TestingCh01Complete || TestingCh02Complete;
  if (!any) return;
  if (!host().Service<Application>().developerMode()) {
    log().Write("Level selection: the Testing switches act only in developer mode");
    return;
  }
  // Later switches overwrite earlier ones. All-lock with chapter 1 complete leaves chapter 1 open
  // up to kLastLevel and chapters 2 and 3 at level 0; all-lock with all-unlock ends unlocked.
  if (TestingAllLock) SetAllChapters(0, 0);
  if (TestingAllUnlock) SetAllChapters(kLastLevel, 1);
  if (TestingCh01Complete) Set(store(), keys::UnlockedLevel(1), kLastLevel);
  if (TestingCh02Complete) Set(store(), keys::UnlockedLevel(3), kLastLevel);
}

// A level10Played of 0 lets OpenLevels mark the newest level as new, and 1 keeps the marker away.
void Level_Selection::SetAllChapters(int unlocked, int level10Played) {
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    Set(store(), keys::UnlockedLevel(chapter), unlocked);
    Set(store(), keys::ChapterLevel10Played(chapter), level10Played);
  }
}

// The five marker arrays share the length of NewlyUnlockedImgs.
void Level_Selection::HideNewLevelMarkers() {
  for (int i = 0; i < NewlyUnlockedImgs.Length(); ++i) {
    Step("HideNewLevelMarkers", [&] {
      NewlyUnlockedImgs[i]->SetActive(false);
      NewlyUnlockedSymbol[i]->SetActive(false);
      NewlyUnlockedSymbol_B[i]->SetActive(false);
      NewlyUnlockedSymbol_C[i]->SetActive(false);
      NewlyUnlockedSymbol_D[i]->SetActive(false);
    });
  }
}

// The menu music follows the player from screen to screen; only one plays.
void Level_Selection::StartMenuMusic() {
  // MainMenus looks for the same tag, so music started by one screen is found by the other. The
  // template's object must carry the tag, or each opening would start another copy.
  if (host().world().FindWithTag(kMenuMusicTag) != nullptr) return;
  if (!MM_Sound) {
    log().Write("Level selection: no menu music template (MM_Sound) to play");
    return;
  }
  host().scenes().templates().Instantiate(MM_Sound.name);
}

void Level_Selection::OnFrame() {
  // Read from the store every frame, so a balance changed elsewhere shows up without anyone
  // telling this screen.
  CashText->text = std::to_string(Get(store(), keys::Cash));
}

// --- Chapters ------------------------------------------------------------------

void Level_Selection::Chapter(int chapter) {
  if (chapter < 1 || chapter > kChapters) return;
  DeactivateBothChaptersUnlockInst();
  SelectChapter_OpenLevelSelection(chapter);
}

void Level_Selection::SelectChapter_OpenLevelSelection(int chapter) {
  // The chapters share one set of entries, so what the last chapter opened is locked again first.
  // Going from a chapter at level 5 to one at level 1 covers all entries, then uncovers 0 and 1.
  for (ObjectRef& lock : UnlockImg)
    Step("SelectChapter_OpenLevelSelection", [&] { lock->SetActive(true); });
  ForgetChosenLevel();
  GameManagerStatics& game = GameManager::Statics(host());
  // Kept in the statics because OnCreated reads Mode when the player comes back, and ConTinue uses
  // it to pick the chapter's played flag.
  game.Mode = chapter;
  game.sceneno = chapter;
  // Chapters 2 and 3 share a scene name, so the name alone does not tell which of them was opened.
  sceneName = std::string(chapter == 1 ? kChapter1Scene : kChapters2And3Scene);
  Step("SelectChapter_OpenLevelSelection", [&] { ChaptersPanel->SetActive(false); });
  Step("SelectChapter_OpenLevelSelection", [&] { LevelPanel->SetActive(true); });
  host().Service<Analytics>().ReportEvent("Menu - Reached Level Selection with Mode id : " +
                                          std::to_string(chapter));
  // Must be current before OpenLevels loops up to it; Level_Select later judges picks by the same
  // value.
  unlockedLevel = Get(store(), keys::UnlockedLevel(chapter));
  Step("SelectChapter_OpenLevelSelection", [&] { OpenLevels(chapter); });
  ShowLevelStory();
}

// Levels 0 up to the chapter's unlocked level are open; the newest one is
// marked new until the chapter's tenth level has been started.
void Level_Selection::OpenLevels(int chapter) {
  // The stored value is an index, not a count: 3 opens the four levels 0 to 3, and only 3 can get
  // the marker. It has to be a valid index in UnlockImg and LevelButtons.
  for (int i = 0; i <= unlockedLevel; ++i) {
    UnlockImg[i]->SetActive(false);
    LevelButtons[i]->interactable = true;
    if (i == unlockedLevel && Get(store(), keys::ChapterLevel10Played(chapter)) == 0) {
      ShowNewLevelMarkers(chapter, i);
    }
  }
}

void Level_Selection::ShowNewLevelMarkers(int chapter, int level) {
  NewlyUnlockedImgs[level]->SetActive(true);
  NewlyUnlockedSymbol[level]->SetActive(true);
  // The first two markers are common to the chapters; this one is the chapter's own, left out when
  // ChapterMarkers has none for the number.
  if (Array<ObjectRef>* own = ChapterMarkers(chapter)) (*own)[level]->SetActive(true);
}

// The pointer leads to one of this component's own arrays, so callers must not free it; nullptr
// means a number outside 1 to 3.
Array<ObjectRef>* Level_Selection::ChapterMarkers(int chapter) {
  switch (chapter) {
    case 1:
      return &NewlyUnlockedSymbol_B;
    case 2:
      return &NewlyUnlockedSymbol_C;
    case 3:
      return &NewlyUnlockedSymbol_D;
    default:
      return nullptr;
  }
}

// Continue belongs to a level chosen in the open chapter: a choice made in
// another chapter (or before leaving the list) would start a level that may
// be locked here.
void Level_Selection::ForgetChosenLevel() {
  // The SelectedLevel key keeps its old value, so it is this flag that stops ConTinue from
  // starting a stale choice.
  levelChosen = false;
  Step("ForgetChosenLevel", [&] { Continue->SetActive(false); });
  for (ObjectRef& frame : SelectedLevelImgs) {
    if (GameObject* shown = frame.Get()) shown->SetActive(false);
  }
}

void Level_Selection::ShowLevelStory() {
  Step("Level_Story", [&] { _Objective->Level_Story(); });
}

// --- Levels --------------------------------------------------------------------

void Level_Selection::Level_Select(int levelNo) {
  // Buttons made interactable for one chapter are not switched back for the next, so the index is
  // checked here. With unlockedLevel at 3, picking 4 is refused and also cancels an earlier
  // choice.
  if (levelNo > unlockedLevel) {
    levelChosen = false;
    Step("Level_Select", [&] { Continue->SetActive(false); });
  } else {
    // ConTinue reads the choice back from this key for its last-level check.
    Set(store(), keys::SelectedLevel, levelNo);
    for (int i = 0; i < SelectedLevelImgs.Length(); ++i) {
      Step("Level_Select", [&] { SelectedLevelImgs[i]->SetActive(i == levelNo); });
    }
    levelChosen = true;
    Step("Level_Select", [&] { Continue->SetActive(true); });
  }
  ShowLevelStory();
}

void Level_Selection::ConTinue() {
  if (!levelChosen) {
    log().Write("Level selection: Continue needs an open level of this chapter chosen first");
    return;
  }
  GameManagerStatics& game = GameManager::Statics(host());
  // The loading screen reads the name a frame after it is shown.
  Step("ConTinue", [&] {
    Loading->gameObject().SetActive(true);
    // Cleared on leaving, so the next opening starts at the chapters unless level is set again in
    // between.
    game.level = false;
    Loading->SceneName = sceneName;
  });
  log().Write("Chapter Mode ID : " + std::to_string(game.Mode));
  // Starting the last level is enough; it need not be won. From then on OpenLevels marks no level
  // of this chapter as new.
  if (Get(store(), keys::SelectedLevel) == kLastLevel && game.Mode >= 1 && game.Mode <= kChapters) {
    Set(store(), keys::ChapterLevel10Played(game.Mode), 1);
  }
}

// Back to the chapters: our scenes cannot bind a panel's show and hide to a
// button, so the screen switches the panels itself.
void Level_Selection::Level_to_Chapter_BackBtn() {
  ForgetChosenLevel();
  // Opening a chapter does not clear the markers, so they go here; otherwise chapter 1's would
  // still show in chapter 2's list.
  HideNewLevelMarkers();
  Step("Level_to_Chapter_BackBtn", [&] { LevelPanel->SetActive(false); });
  Step("Level_to_Chapter_BackBtn", [&] { ChaptersPanel->SetActive(true); });
}

// --- Leaving, adverts and links ------------------------------------------------

void Level_Selection::Back2Main() {
  GameManager::Statics(host()).level = false;
  host().scenes().LoadScene(kArmoryScene);
}

void Level_Selection::RewardVideo() {
  if (AdsController* ads = AdsController::Instance(host())) ads->Call_Rewarded_Menu();
  Set(store(), keys::reward, 1);
}

void Level_Selection::ShowAd_01() {
  if (AdsController* ads = AdsController::Instance(host())) {
    ads->Call_Mediation_Direct_Interstitial();
  }
}

void Level_Selection::DownLoadNewMissions(std::string link) {
  Step("DownLoadNewMissions", [&] { Chapter2_UnlockInst->SetActive(false); });
  Step("DownLoadNewMissions", [&] { Chapter3_UnlockInst->SetActive(false); });
  host().Service<Application>().OpenURL(std::move(link));
}

// Desert City is a mission of its own that not every build carries; without
// it the player stays on this screen.
void Level_Selection::DesertCity() {
  const std::vector<std::string>& scenes = host().scenes().buildList();
  // Checked before the loading screen is shown, so nothing on screen changes when the scene is
  // absent.
  if (std::find(scenes.begin(), scenes.end(), kDesertCityScene) == scenes.end()) {
    log().Write("Level selection: 'Desert City' is not in this build");
    return;
  }
  Step("DesertCity", [&] { Loading->gameObject().SetActive(true); });
  if (host().scenes().LoadScene(kDesertCityScene)) return;
  // Showing the loading screen starts its own sequence, which waits one frame before it loads
  // SceneName. Hiding it right away stops that sequence through OnDisabled.
  Step("DesertCity", [&] { Loading->gameObject().SetActive(false); });
}

void Level_Selection::Disable_SwipeInst() {
  SwipeInst->SetActive(false);
}

void Level_Selection::DeactivateBothChaptersUnlockInst() {
  Step("DeactivateBothChaptersUnlockInst", [&] { Chapter2_UnlockInst->SetActive(false); });
  Step("DeactivateBothChaptersUnlockInst", [&] { Chapter3_UnlockInst->SetActive(false); });
  Step("DeactivateBothChaptersUnlockInst", [&] { Disable_SwipeInst(); });
}

void Level_Selection::Deactivate_SecondChapter_UnlockInst() {
  Chapter2_UnlockInst->SetActive(false);
}

void Level_Selection::Deactivate_ThirdChapter_UnlockInst() {
  Chapter3_UnlockInst->SetActive(false);
}

}  // namespace ds
