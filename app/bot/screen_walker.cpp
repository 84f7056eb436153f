/*
 * Moves through the menus by looking at the active scene or the shown objects, tapping, and
 * running the host's frames until the screen answers. ToLevelSelection comes first, since
 * IntoMission taps objects of the level selection and waits for that scene to go away. Both return
 * nothing on success and a description of the obstacle otherwise.
 */
#include "app/bot/screen_walker.h"

#include <array>

#include "platform/engine/host.h"

namespace ds::bot {

namespace {

constexpr int kFramesPerSecond = 60;
const std::string kLevelSelection = "LevelSelection 1";
constexpr std::array<std::string_view, 5> kMenuButtons{
    "Dialogs/LevelFailed/Menu", "Dialogs/TimeOver/Menu", "Dialogs/NoGrenadeKill/Menu",
    "Dialogs/NoGrenadeLeft/Menu", "Dialogs/LevelComplete/Menu"};

}  // namespace

// The scene is compared before a frame is run, so a change that has already happened costs no game
// time. The limit is 15 * 60 = 900 frames.
bool ScreenWalker::WaitForSceneOtherThan(const std::string& scene) {
  for (int frame = 0; frame < kPatienceSeconds * kFramesPerSecond; ++frame) {
    if (view_.Scene() != scene) return true;
    view_.host().RunFrames(1);
  }
  return false;
}

bool ScreenWalker::LeaveMission() {
  // One tap is enough: the first button in list order that takes taps ends the search.
  for (std::string_view button : kMenuButtons) {
    if (view_.Tappable(button)) {
      view_.Tap(button);
      return true;
    }
  }
  return false;
}

std::optional<std::string> ScreenWalker::ToLevelSelection() {
  // Arriving at the level selection counts only after a visit to the armory in this same call. A
  // call that starts there therefore taps Back and goes round once, and the loop's cap of eight
  // screens ends a route that keeps circling.
  bool shopped = false;
  for (int screens = 0; screens < 8; ++screens) {
    // Scene returns a reference to the active scene's name, so a copy is kept to compare with
    // after the tap.
    const std::string scene = view_.Scene();
    if (scene == kLevelSelection && shopped) return std::nullopt;
    if (scene == kLevelSelection) {
      if (!view_.Tap("Canvas/Back")) return std::nullopt;  // no way back: shop next time
    } else if (scene == "Consent") {
      view_.Tap("Privacy/Accept");
    } else if (scene == "MainMenu") {
      view_.Tap("Canvas/Play");
    } else if (scene == "Inventory") {
      shopper_.Shop();
      shopped = true;
    } else if (!LeaveMission()) {
      return "on scene '" + scene + "' with no way to the menus";
    }
    if (!WaitForSceneOtherThan(scene)) return "the scene '" + scene + "' did not move on";
  }
  return "did not reach the level selection";
}

std::optional<std::string> ScreenWalker::IntoMission(int chapter, int level) {
  const std::string chapterName = "Chapter" + std::to_string(chapter);
  // A list of another chapter's levels is left for the chapters first.
  if (view_.IsShown("Canvas/Levels") && !view_.IsShown("Canvas/Levels/" + chapterName + "Levels")) {
    view_.Tap("Canvas/Levels/ToChapters");
    view_.host().RunFrames(1);
  }
  if (view_.IsShown("Canvas/Chapters")) {
    // The lock is checked before tapping so that the caller gets the real reason instead of a
    // later missing level button.
    if (view_.IsShown("Canvas/Chapters/" + chapterName + "/Lock")) return "chapter locked";
    view_.Tap("Canvas/Chapters/" + chapterName);
    view_.host().RunFrames(1);
  }
  const std::string levelButton = "Canvas/Levels/Level" + std::to_string(level);
  if (!view_.IsShown(levelButton)) return "no level button " + levelButton;
  if (view_.IsShown(levelButton + "/Lock")) return "level locked";
  view_.Tap(levelButton);
  view_.host().RunFrames(1);
  view_.Tap("Canvas/Levels/Continue");
  if (!WaitForSceneOtherThan(kLevelSelection)) return "the level did not load";
  // A new scene may still be a loading screen, so the objective dialog's Start button is what
  // marks the mission as ready. This wait has its own full 900 frames.
  for (int frame = 0; frame < kPatienceSeconds * kFramesPerSecond; ++frame) {
    if (view_.IsShown("Dialogs/Objective/Start")) return std::nullopt;
    view_.host().RunFrames(1);
  }
  return "no objective dialog on '" + view_.Scene() + "'";
}

}  // namespace ds::bot
