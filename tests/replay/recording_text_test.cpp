/*
 * Checks the text form of a recording in both directions. Sample builds one small Recording in
 * memory, RecordingWriter turns it into text, and RecordingReader must turn that text back into
 * equal values. The refusal cases start from the same written text, damage it in one place, and
 * expect the reader to give the line and a telling part of the message. The layout of Sample
 * therefore decides the line numbers and search strings used further down, and a change to it has
 * to be carried through to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/replay/line_tokens.h"
#include "platform/replay/recording_reader.h"
#include "platform/replay/recording_writer.h"

namespace ds::testing {
namespace {

// Names with spaces, quotes, semicolons and control bytes come back as they
// went in, and bare words stay bare.
TEST(LineTokens, WordsComeBackAsWritten) {
  // The word with a NUL in it needs its explicit length of 8 (3 + 1 + 4); built from the literal
  // alone, the string would end after "nul".
  const std::vector<std::string> words{"Fire",
                                       "Joystick Move X",
                                       "say \"hi\"; then\tgo\n",
                                       std::string("nul\0byte", 8),
                                       "{call: A.B}",
                                       "\\"};
  std::string line;
  for (const std::string& w : words) line += LineTokens::Word(w) + " ";
  // This bare semicolon has to be the only one that starts a new group. The one inside the quoted
  // third word must not, or the group count below would be 3.
  line += "; tap Hud/Pause";
  std::string why;
  auto groups = LineTokens::Split(line, why);
  ASSERT_TRUE(groups) << why;
  ASSERT_EQ(groups->size(), 2u);
  EXPECT_EQ((*groups)[0], words);
  EXPECT_EQ((*groups)[1], (std::vector<std::string>{"tap", "Hud/Pause"}));
  EXPECT_EQ(LineTokens::Word("Fire"), "Fire");
  // Enough digits are needed to read back the identical float, because the frame times are later
  // compared with exact equality.
  EXPECT_EQ(LineTokens::Float(1.0f / 60.0f), "0.016666668");
}

// Each store entry takes a line of its own in the text, so adding one here moves every later line
// number in kBroken.
Recording Sample() {
  Recording r;
  r.build = "0.1.0";
  r.seed = 7;
  r.contentHash = "0123456789abcdef";
  r.store = {{"Cash", 800}, {"Player Name", std::string("Ann \"the\" Bold")}, {"Volume", 0.5f}};
  // The two checksums differ in placement and time scale alone, which lets the test see that
  // unchanged parts are left out of the text.
  const WorldChecksum still{.placement = 0xabcdef01u, .active = 7, .timeScale = 1, .logLines = 2};
  WorldChecksum moved = still;
  moved.placement = 0x1234u;
  moved.timeScale = 0.15f;
  const float step = 1.0f / 60.0f;
  // Frames 2 to 4 have no input and the same step, so they can share a line even though frame 4
  // has another checksum. Frame 5 stands apart because of its 0.02 step, frames 1 and 6 because
  // they carry input.
  r.frames = {{1, step, {{{"load", "now", "Arena"}}, {{"step", "{set value: A.B, to: 1}"}}}, still},
              {2, step, {}, still},
              {3, step, {}, still},
              {4, step, {}, moved},
              {5, 0.02f, {}, moved},
              {6, step, {{{"touch", "axis", "Joystick Move Y", "0.6"}}}, moved}};
  r.endEvents = {{{"key", "Escape", "down"}}};
  r.finalStoreHash = "1111111111111111";
  r.logHash = "2222222222222222";
  return r;
}

// Quiet frames of one step share a line; the text reads back to the same
// frames, checksums and inputs.
TEST(RecordingText, ReadsBackWhatWasWritten) {
  const Recording written = Sample();
  const std::string text = RecordingWriter::Write(written);
  // Three frames in one line: the first checksum counts for two, then 0x1234 follows, padded to
  // eight digits, with only its changed time scale. The newlines at both ends pin the whole line.
  EXPECT_NE(text.find("\n2-4 0.016666668 abcdef01*2 00001234/t0.15\n"), std::string::npos) << text;
  RecordingReader::Problem problem;
  auto read = RecordingReader::Read(text, problem);
  ASSERT_TRUE(read) << problem.line << ": " << problem.message << "\n" << text;
  EXPECT_EQ(read->seed, 7u);
  EXPECT_EQ(read->store, written.store);
  // Must stop the test on a mismatch, since the loop indexes both lists by the written size.
  ASSERT_EQ(read->frames.size(), written.frames.size());
  for (std::size_t i = 0; i < written.frames.size(); ++i) {
    EXPECT_EQ(read->frames[i].seconds, written.frames[i].seconds) << i;
    EXPECT_EQ(read->frames[i].events, written.frames[i].events) << i;
    EXPECT_EQ(read->frames[i].checksum, written.frames[i].checksum) << i;
  }
  EXPECT_EQ(read->endEvents, written.endEvents);
  EXPECT_EQ(read->logHash, written.logHash);
}

// One way to damage a good recording. The edit is a plain function pointer, so its lambda cannot
// capture anything; message is only a part of the expected text.
struct BrokenCase {
  const char* name;
  std::string (*edit)(std::string);
  int line;
  const char* message;
};

// Changes the first occurrence only. The searched text must be present: otherwise find gives npos
// and replace throws std::out_of_range, so a case that no longer matches the written form fails
// loudly.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Lines: 1 format, 2 build, 3 seed, 4 content, 5 developer, 6-8 store,
// 9 frames, 10 frame 1, 11 frames 2-4, 12 frame 5, 13 frame 6, 14 end.
const BrokenCase kBroken[] = {
    {"Truncated", [](std::string t) { return t.substr(0, t.find("\n6 ") + 1); }, 13,
     "stops before its 'end' line"},
    {"CutMidLine", [](std::string t) { return t.substr(0, t.find("Joystick Move Y") + 5); }, 13,
     "quoted text that does not end"},
    {"GarbledChecksum", [](std::string t) { return Replace(t, "abcdef01*2", "abcdzz01*2"); }, 11,
     "no checksum"},
    {"FrameLost", [](std::string t) { return Replace(t, "2-4 ", "3-4 "); }, 11, "frame 2 next"},
    {"UnknownInput", [](std::string t) { return Replace(t, "; touch axis", "; nose axis"); }, 13,
     "'nose' is no input"},
    {"RunPastTheLimit",
     [](std::string t) {
       // The range 2-99999999 claims 99,999,998 frames in a few bytes. The refusal has to come
       // from the limit and at this line, not from the frame that follows.
       return Replace(t, "2-4 0.016666668 abcdef01*2", "2-99999999 0.016666668 abcdef01*99999998");
     },
     11, "more frames than a recording holds"},
    {"NotARecording", [](std::string) { return std::string("steps:\n  - frames: 1\n"); }, 1,
     "not a Dust Strike recording"},
};

class BrokenRecording : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecording, IsRefusedWithItsLine) {
  const std::string text = GetParam().edit(RecordingWriter::Write(Sample()));
  RecordingReader::Problem problem;
  EXPECT_FALSE(RecordingReader::Read(text, problem));
  EXPECT_EQ(problem.line, GetParam().line) << problem.message;
  EXPECT_NE(problem.message.find(GetParam().message), std::string::npos) << problem.message;
  // Holds even for the text that is no recording at all; the flag is kept for a recognised first
  // line with another number.
  EXPECT_FALSE(problem.otherFormat);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenRecording, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// The second line fits no known layout, so the result shows that the format number alone settles
// the refusal and that no later complaint replaces it.
TEST(RecordingText, AnotherFormatIsNamedAndNotReadFurther) {
  RecordingReader::Problem problem;
  EXPECT_FALSE(
      RecordingReader::Read("duststrike recording 2\nwhatever a newer build writes\n", problem));
  EXPECT_TRUE(problem.otherFormat);
  EXPECT_EQ(problem.format, 2);
  EXPECT_EQ(problem.message, "recorded in format 2; this build reads format 1");
}

}  // namespace
}  // namespace ds::testing
