// The game's screens as a player first sees them, drawn by every layer of
// the play window at 640 x 360 and compared with the committed references.
// Each screen is reached by a short scenario in data/, played on the host
// as the scenario runner plays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/host.h"
#include "platform/scenario/expectation_checker.h"
#include "platform/scenario/scenario_reader.h"
#include "platform/scenario/step_runner.h"
#include "platform/store/persistent_store.h"
#include "platform/window/play_game.h"
#include "platform/window/play_loop.h"
#include "tests/window/render/picture_compare.h"

namespace ds::testing {
namespace {

namespace fs = std::filesystem;

// The size asked of the window. The picture itself takes window.pixelSize(), and a reference of
// another size fails without a pixel count.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Only the exact value \"1\" switches to writing references; unset, empty or \"true\" leaves the
// tests comparing.
bool Refreshing() {
  const char* refresh = std::getenv("DS_REFRESH_SCREENSHOTS");
  return refresh != nullptr && std::string(refresh) == "1";
}

// Plays the scenario's steps on `host`; every expectation must hold, so a
// screen that changed its way in fails here and not as a strange picture.
void Play(Host& host, const Scenario& scenario) {
  // The stored values are the state the scenario starts from, so they are written before the first
  // step runs.
  for (const auto& [key, value] : scenario.storeKeys) value.WriteTo(host.store(), key);
  StepRunner runner(host, scenario.file.string());
  ExpectationChecker checker(host, scenario.file.string());
  for (const ScenarioStep& step : scenario.steps) {
    const StepResult result = step.IsExpectation() ? checker.Check(step) : runner.Run(step);
    // A failed ASSERT leaves this function only, not the test that called it, so the caller has to
    // ask HasFatalFailure() before it goes on.
    ASSERT_EQ(result.status, StepResult::Status::kDone)
        << scenario.file.string() << ":" << step.mark.line + 1 << " " << step.Describe() << ": "
        << result.failure << JoinErrors(result.errors);
  }
}

void ExpectLooksLikeReference(const Picture& actual, const std::string& name) {
  const fs::path reference = fs::path(DS_REFERENCE_DIR) / (name + ".png");
  const fs::path out = fs::path(DS_SCREENSHOT_OUT_DIR);
  std::string why;
  // A refreshing run writes the reference and returns before the comparison, so it says nothing
  // about whether the picture was right.
  if (Refreshing()) {
    ASSERT_TRUE(SavePng(reference, actual, &why)) << why;
    return;
  }
  fs::create_directories(out);
  const fs::path actualFile = out / (name + ".actual.png");
  const std::optional<Picture> expected = LoadPng(reference, &why);
  if (!expected) {
    // The picture is kept even without a reference, so that it can be looked at before it is
    // accepted as one.
    SavePng(actualFile, actual, &why);
    FAIL() << "no reference " << reference.string() << " (" << why << "); the picture drawn is "
           << actualFile.string() << "; DS_REFRESH_SCREENSHOTS=1 writes the references";
  }
  const PictureDifference difference = Compare(actual, *expected, PictureTolerance{});
  // At 640 x 360 there are 230400 pixels, so a share of 0.005 lets up to 1152 of them differ. The
  // size is asked first because pictures of different sizes have no meaningful share.
  const bool same = difference.sameSize && difference.share <= PictureTolerance{}.differingShare;
  if (same) return;
  SavePng(actualFile, actual, &why);
  const fs::path diffFile = out / (name + ".diff.png");
  // Compare() leaves the difference picture empty when the sizes disagree, so there is nothing to
  // save then.
  if (difference.sameSize) SavePng(diffFile, difference.diff, &why);
  ADD_FAILURE() << name << " differs from " << reference.string() << ": "
                << (difference.sameSize ? std::to_string(difference.differing) + " pixels (" +
                                              std::to_string(difference.share * 100.0) + " %)"
                                        : std::string("another size"))
                << "; see " << actualFile.string() << " and " << diffFile.string();
}

// The parameter is the base name of both the scenario file and the reference picture, and it also
// names the test.
class ScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenshotTest, LooksLikeItsReference) {
  RegisterGameTypes();
  const std::string name = GetParam();
  std::vector<LoadError> errors;
  const std::optional<Scenario> scenario =
      ScenarioReader::Read(fs::path(DS_TEST_DATA_DIR) / (name + ".yaml"), errors);
  ASSERT_TRUE(scenario) << JoinErrors(errors);

  // The scenario's own seed makes the host start from the same random state in each run, without
  // which the picture could not be compared with a stored one.
  Host host(HostOptions{.seed = scenario->seed, .contentDir = DS_CONTENT_DIR, .echoLog = false});
  // Has to come before Play(), which writes the scenario's keys into whichever store the host then
  // holds. Being in memory, it starts without values left by another run.
  host.SetStore(PersistentStore::InMemory(host.log()));
  GameWindow window(
      WindowOptions{.width = kWidth, .height = kHeight, .hidden = true, .vsync = false});
  PlayLoop loop(host, window);
  AddPlayLayers(loop, host, window);
  Play(host, *scenario);
  // Without this a scenario that failed halfway would still be drawn, and in a refreshing run the
  // wrong screen would overwrite the reference.
  if (HasFatalFailure()) return;
  // The steps are played without drawing through the loop; this one draw shows the state they
  // ended in, and the pixels are read back after it.
  loop.Draw();
  ExpectLooksLikeReference(Picture{window.pixelSize(), window.ReadPixels()}, name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenshotTest,
                         ::testing::Values("consent", "main_menu", "armory", "mission_first_frame",
                                           "kill_camera"),
                         [](const auto& info) { return std::string(info.param); });

TEST(PictureCompareTest, AFewStrayPixelsPassAndAMovedShapeDoesNot) {
  Picture reference{{100, 100}, std::vector<std::uint8_t>(100 * 100 * 4, 0)};
  Picture stray = reference;
  // 400 bytes are one row of 100 pixels, so this reddens the first pixel of 20 rows: 20 of 10000
  // is a share of 0.002, below the 0.005 allowed.
  for (int i = 0; i < 20; ++i) stray.rgba[static_cast<std::size_t>(i) * 400] = 255;
  Picture faint = reference;
  // Every pixel is off, but by 10, which is within the channel tolerance of 24, so none may count.
  for (std::size_t p = 0; p < faint.rgba.size(); p += 4) faint.rgba[p] = 10;
  Picture moved = reference;
  // The bound is a quarter of the bytes, so the green of the first 2500 pixels changes, a share of
  // 0.25.
  for (std::size_t p = 0; p < moved.rgba.size() / 4; p += 4) moved.rgba[p + 1] = 200;
  const PictureTolerance tolerance;
  EXPECT_LE(Compare(stray, reference, tolerance).share, tolerance.differingShare);
  EXPECT_EQ(Compare(faint, reference, tolerance).differing, 0);
  EXPECT_GT(Compare(moved, reference, tolerance).share, tolerance.differingShare);
  EXPECT_FALSE(
      Compare(Picture{{50, 100}, std::vector<std::uint8_t>(50 * 100 * 4, 0)}, reference, tolerance)
          .sameSize);
}

}  // namespace
}  // namespace ds::testing
