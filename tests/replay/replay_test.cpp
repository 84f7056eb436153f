#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/game_types.h"
#include "platform/replay/content_hash.h"
#include "platform/replay/replayer.h"
#include "platform/scenario/exit_code.h"
#include "platform/scenario/scenario_runner.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

const fs::path kArena = DS_MISSION_DATA_DIR;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scenario of the arena recorded once for all the tests here: the kill
// camera's (aim at the head, press Fire, the store paid out) and the touch
// controls' (sticks held, buttons held, aiming).
class ReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterGameTypes();
    folder_ = new TempFolder;
    for (const char* name : {"arena_kill_camera", "arena_controls", "lookup_good"}) {
      std::ostringstream out;
      ScenarioRunner runner(kArena, out);
      runner.SetRecordFile(folder_->path() / (std::string(name) + ".rec"));
      ASSERT_EQ(runner.RunFile(kArena / "scenarios" / (std::string(name) + ".yaml")),
                ScenarioRunner::Outcome::kPassed)
          << out.str();
    }
  }
  static void TearDownTestSuite() { delete folder_; }

  static std::string Recorded(const char* name) {
    return Read(folder_->path() / (std::string(name) + ".rec"));
  }
  // Replays `text` (a recording, edited or not); the output in `out`.
  int Replay(const std::string& text, std::string& out) {
    const fs::path file = folder_->Write("edited.rec", text);
    std::ostringstream printed;
    const int code = Replayer(kArena, printed).Replay(file);
    out = printed.str();
    return code;
  }

  static TempFolder* folder_;
};

TempFolder* ReplayTest::folder_ = nullptr;

std::string EndHash(const std::string& text, const std::string& which) {
  std::smatch m;
  EXPECT_TRUE(
      std::regex_search(text, m, std::regex("\nend [0-9]+ store ([0-9a-f]+) log ([0-9a-f]+)")));
  return which == "store" ? m[1].str() : m[2].str();
}

TEST_F(ReplayTest, ARecordedScenarioReplaysToTheSameStoreAndLogHash) {
  const std::string text = Recorded("arena_kill_camera");
  EXPECT_THAT(text, HasSubstr("\nstore SelectedLevel int 3\n"));
  std::string out;
  EXPECT_EQ(Replay(text, out), kExitOk) << out;
  EXPECT_THAT(out, HasSubstr("store:\n"));
  EXPECT_THAT(out, HasSubstr("\n  Cash int 800\n"))
      << "the level's reward, as the scenario expects";
  EXPECT_THAT(out, HasSubstr("log hash " + EndHash(text, "log")));
  EXPECT_THAT(out, HasSubstr("frames as recorded"));
}

// The move stick held at 0.6 instead of 0.9: the player walks farther from
// that frame on, and the replay names it.
TEST_F(ReplayTest, AnInputEditedByHandNamesTheFirstFrameThatDiffers) {
  std::string text = Recorded("arena_controls");
  const std::string input = "touch axis \"Joystick Move Y\" 0.6";
  const std::size_t at = text.find(input);
  ASSERT_NE(at, std::string::npos) << text;
  const std::size_t lineStart = text.rfind('\n', at) + 1;
  const std::string frame = text.substr(lineStart, text.find(' ', lineStart) - lineStart);
  text.replace(at, input.size(), "touch axis \"Joystick Move Y\" 0.9");
  std::string out;
  EXPECT_EQ(Replay(text, out), kExitFailed) << out;
  EXPECT_THAT(out, HasSubstr("replay departs from the recording at frame " + frame + " "));
  EXPECT_THAT(out, HasSubstr("objects stand elsewhere"));
  EXPECT_THAT(out, ::testing::Not(HasSubstr("store:")));
}

// The level's completion, the scenario's last step, taken out by hand: every
// frame still matches, but the reward never reaches the store.
TEST_F(ReplayTest, AStoreThatEndsOtherwiseIsADeparture) {
  std::string text = Recorded("arena_kill_camera");
  const std::string step = " ; step \"{call: GamePlay.LevelCompleted}\"";
  ASSERT_NE(text.find(step), std::string::npos) << text;
  text.erase(text.find(step), step.size());
  std::string out;
  EXPECT_EQ(Replay(text, out), kExitFailed) << out;
  EXPECT_THAT(out, HasSubstr("replay departs from the recording after its last frame"));
  EXPECT_THAT(out, HasSubstr("the store ends otherwise"));
}

// The location lookup's answer came from a local server, on wall time; the
// replay hands it over in the same frame without asking anyone.
TEST_F(ReplayTest, TheWebsAnswersComeFromTheRecording) {
  const std::string text = Recorded("lookup_good");
  EXPECT_THAT(text, HasSubstr(" 200 \"\" \"{\\\"status\\\": \\\"success\\\""));
  std::string out;
  EXPECT_EQ(Replay(text, out), kExitOk) << out;
  EXPECT_THAT(out, HasSubstr("\n  country string Oman\n"));
}

TEST_F(ReplayTest, OtherContentOrAnotherFormatIsReportedWithBothSides) {
  const std::string text = Recorded("arena_controls");
  const std::string hash = ContentHash::Of(kArena);
  ASSERT_THAT(text, HasSubstr("\ncontent " + hash + "\n"));

  std::string out;
  std::string otherContent = text;
  otherContent.replace(otherContent.find(hash), hash.size(), "00000000deadbeef");
  EXPECT_EQ(Replay(otherContent, out), kExitBadInput);
  EXPECT_THAT(out, HasSubstr("recorded on other content: the recording's content hash is "
                             "00000000deadbeef, the content folder"));
  EXPECT_THAT(out, HasSubstr("hashes to " + hash));

  std::string olderFormat = text;
  olderFormat.replace(0, olderFormat.find('\n'), "duststrike recording 0");
  EXPECT_EQ(Replay(olderFormat, out), kExitBadInput);
  EXPECT_THAT(out, HasSubstr("edited.rec:1: recorded in format 0; this build reads format 1"));
  EXPECT_THAT(out, HasSubstr("made by another build"));
}

TEST_F(ReplayTest, ATruncatedFileIsReportedWithItsLine) {
  const std::string text = Recorded("arena_controls");
  const std::string cut = text.substr(0, text.find("\nend ") + 1);
  const auto lines = std::count(cut.begin(), cut.end(), '\n');
  std::string out;
  EXPECT_EQ(Replay(cut, out), kExitBadInput);
  EXPECT_THAT(out, HasSubstr("edited.rec:" + std::to_string(lines + 1) +
                             ": the recording stops before its 'end' line"));
  EXPECT_THAT(out, HasSubstr("not a valid recording"));
}

}  // namespace
}  // namespace ds::testing
