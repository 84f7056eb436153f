/*
 * Plays a range of missions in order on one host and turns the results into a table and an exit
 * code. Run prepares the host, its store and the watcher, loads the first scene and calls
 * PlayMission once per mission. PlayMission walks to the level, plays and retries it through the
 * dialogs, then moves on to the next screen or the menu and reads the cash. Since the host is
 * shared, a mission starts from the screen the one before ended on, and one not cleared does not
 * stop the run.
 */
#include "app/bot/campaign_driver.h"

#include <array>
#include <chrono>
#include <ostream>

#include "app/bot/mission_player.h"
#include "app/bot/player_view.h"
#include "app/bot/screen_walker.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/scenario/exit_code.h"

namespace ds::bot {

namespace {

constexpr int kFramesPerSecond = 60;
// Long enough for the revive offer's countdown and an advert to pass.
constexpr int kDialogPatienceFrames = 20 * kFramesPerSecond;

constexpr std::array<std::string_view, 5> kRetryButtons{
    "Dialogs/LevelFailed/Retry", "Dialogs/NoGrenadeKill/Retry", "Dialogs/NoGrenadeLeft/Retry",
    "Dialogs/TimeOver/Retry", "Dialogs/LevelFailed/FailBox/Retry"};
constexpr std::array<std::string_view, 2> kNextButtons{"Dialogs/LevelComplete/Next",
                                                       "Dialogs/GameComplete/Next"};

// Taps the first of `buttons` that takes a tap, waiting for one to show.
template <std::size_t N>
bool TapWhenShown(PlayerView& view, const std::array<std::string_view, N>& buttons) {
  // The patience covers the whole list, not each button: 20 * 60 = 1200 frames at most, with the
  // buttons tried in list order on each frame.
  for (int frame = 0; frame < kDialogPatienceFrames; ++frame) {
    for (std::string_view button : buttons) {
      if (view.Tappable(button)) {
        view.Tap(button);
        return true;
      }
    }
    view.host().RunFrames(1);
  }
  return false;
}

// The cash as a screen shows it; the save's only where no screen does.
int CashShown(PlayerView& view) {
  // The first text that holds a number wins, and a shown 0 counts, since the test is on the
  // optional and not on its value.
  for (std::string_view text : {"Canvas/Cash", "Cash", "Hud/Cash"}) {
    if (const std::optional<int> cash = view.NumberOf(text)) return *cash;
  }
  return view.host().store().GetInt("Cash");
}

}  // namespace

CampaignDriver::CampaignDriver(BotOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out) {}

MissionLine CampaignDriver::PlayMission(Host& host, int mission) {
  PlayerView view(host);
  ScreenWalker walker(view);
  MissionPlayer player(view);
  const MissionNumber number = MissionAt(mission);
  MissionLine line;
  line.mission = mission;
  line.chapter = number.chapter;
  line.level = number.level;
  // The wall time of the playing itself, from the objective's start to the
  // dialog that ends it; the screens around it are left out.
  auto timed = [&](auto play) {
    const auto start = std::chrono::steady_clock::now();
    MissionResult result = play();
    // Added up rather than assigned, so that retries of the mission count too.
    line.wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  };

  std::optional<std::string> stopped = walker.ToLevelSelection();
  if (!stopped) stopped = walker.IntoMission(number.chapter, number.level);
  if (stopped) {
    line.result = {.outcome = Outcome::kNotReached, .note = *stopped};
    line.cashAfter = CashShown(view);
    return line;
  }
  double gameSeconds = 0.0;
  // Left only by break, before the increment, so attempts equals the number of plays made: with
  // kAttempts at 3, a mission gets at most two retries.
  for (line.attempts = 1;; ++line.attempts) {
    line.result = timed([&] { return player.Play(); });
    gameSeconds += line.result.gameSeconds;
    if (line.result.outcome == Outcome::kCleared || line.attempts == kAttempts) break;
    if (!TapWhenShown(view, kRetryButtons)) {
      line.result.note = "no retry offered";
      break;
    }
    // A retry opens with the objective dialog again; tapping it here keeps that wait out of the
    // timed play.
    if (!TapWhenShown(view, std::array<std::string_view, 1>{"Dialogs/Objective/Start"})) {
      line.result.note = "the retry did not restart the mission";
      break;
    }
  }
  // Each attempt overwrote the whole result, so the summed time is put back here; kills and
  // headshots remain those of the last attempt.
  line.result.gameSeconds = gameSeconds;
  if (line.result.outcome == Outcome::kCleared) {
    if (TapWhenShown(view, kNextButtons)) {
      // The next screen comes after the loading screen and any advert.
      const std::string mission = view.Scene();
      // The scene's name is compared with the one noted after the tap, and a change means the next
      // screen has loaded. The wait is bounded, so a scene that never changes cannot hang the run.
      for (int frame = 0; frame < kDialogPatienceFrames && view.Scene() == mission; ++frame) {
        host.RunFrames(1);
      }
      host.RunFrames(2);
    } else {
      line.result.note = "no next level button";
    }
  } else if (walker.LeaveMission()) {
    for (int frame = 0; frame < kDialogPatienceFrames && view.Scene() != "MainMenu"; ++frame) {
      host.RunFrames(1);
    }
    host.RunFrames(2);  // the menu shows the cash from its first frames on
  }
  line.cashAfter = CashShown(view);
  return line;
}

int CampaignDriver::Run() {
  Host host(HostOptions{.seed = options_.seed, .contentDir = options_.content, .echoLog = false});
  // Done before the first scene loads, so that whatever reads the save at startup finds the given
  // one.
  if (options_.store) host.SetStore(PersistentStore::OpenFile(*options_.store, host.log()));
  // Declared after the host, so it is destroyed first on every return path, as RunWatcher
  // requires.
  std::unique_ptr<RunWatcher> watcher = options_.watch ? options_.watch(host) : nullptr;
  std::vector<LoadError> errors;
  if (!host.scenes().LoadSceneNow(0, &errors)) {
    for (const LoadError& e : errors) out_ << e.ToString() << "\n";
    out_ << "the build list's first scene does not load\n";
    return kExitFailed;
  }
  host.RunFrames(2);

  const auto start = std::chrono::steady_clock::now();
  TablePrinter table(out_);
  table.Header();
  bool allCleared = true;
  for (int mission = options_.missions.first; mission <= options_.missions.last; ++mission) {
    const MissionLine line = PlayMission(host, mission);
    // The result is tested after PlayMission has run, so a failure earlier in the range does not
    // skip later missions.
    allCleared = allCleared && line.result.outcome == Outcome::kCleared;
    table.Line(line);
    // Flushed per mission so that a long run shows its progress and keeps its finished lines if it
    // is cut short.
    out_.flush();
  }
  table.Summary(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  if (watcher) {
    // A problem reported by the watcher fails the run even when every mission was cleared.
    if (const std::optional<std::string> problem = watcher->Finished()) {
      out_ << *problem << "\n";
      return kExitFailed;
    }
  }
  return allCleared ? kExitOk : kExitFailed;
}

}  // namespace ds::bot
