/*
 * Runs YAML scenarios from start to end and checks both the outcome and the printed report, often
 * down to line and column. SetUp first writes a small content folder; a test then passes scenario
 * text to Run, which saves it, empties `output` and hands the file to a new ScenarioRunner. Three
 * outcomes are told apart: passed, failed (an expectation was wrong, but later steps still ran)
 * and broken (the file was refused up front, or a step could not be carried out and ended the
 * run). Tests that need several files or other runner settings call ScenarioRunner directly, where
 * nothing clears `output` between runs.
 */
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/demo/demo_types.h"
#include "platform/platform_types.h"
#include "platform/scenario/exit_code.h"
#include "platform/scenario/scenario_runner.h"
#include "tests/scenario/gauge.h"
#include "tests/scenario/scenario_file_test.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Outcome = ScenarioRunner::Outcome;

// Hidden comes first but is inactive, so "the first Gauge" is Dial's.
constexpr const char* kTiny = R"(
objects:
  - name: Hidden
    active: false
    components:
      - Gauge: {label: hidden}
  - name: Dial
    components:
      - Gauge:
          label: dial
          speed: 0.1
          onBump:
            - {target: Other, component: Gauge, call: Add, arg: 10}
  - name: Other
    components:
      - Gauge: {label: other}
)";

// gtest builds a new fixture for each test, so each one starts with its own temporary folder
// holding just these two scenes. A test that needs another scene or a settings file writes it into
// the same folder before calling Run.
class Scenarios : public ScenarioFileTest {
 protected:
  void SetUp() override {
    // SetUp runs before each test while the registry is global, so Gauge is added again for each
    // test in the process. It has to happen before Run: without it `Gauge` would be an unknown
    // component type both in Tiny.yaml and in the steps.
    TypeRegistry::Global().Add<Gauge>();
    // The order of this list gives the build indexes: Tiny is 0 and Empty is 1. The step `load: 1`
    // and the message "no scene at build index 7 (2 scenes" depend on it, so adding or moving a
    // scene here changes those tests.
    folder.Write("content/build.yaml", "scenes: [Tiny, Empty]\n");
    folder.Write("content/scenes/Tiny.yaml", kTiny);
    folder.Write("content/scenes/Empty.yaml", "objects: []\n");
  }
};

// The counts follow from kTiny. `call: Gauge.Bump` has no `on`, so it goes to the first active
// Gauge, Dial: its count becomes 1 and its onBump adds 10 to Other. Raising onBump by hand adds
// another 10 to Other but leaves Dial at 1, and Add with -5 brings Other to 10 + 10 - 5 = 15. Of
// the three taps, the one on the inactive Hidden is not counted, so the store holds 2.
TEST_F(Scenarios, APassingScenarioDrivesTheGameThroughEveryKindOfStep) {
  // Near the end, 2 seconds pass at time scale 0 and FillLater has still not filled; after the
  // scale returns to 1, 1.1 seconds at 30 fps (33 frames) are enough. Matching differs by kind:
  // `expect no analytics: level` passes although "level up" was reported, so an event must match
  // as a whole, while a log line need only contain the text. Vectors are compared with a small
  // tolerance, which lets 2.00001 stand for 2.
  EXPECT_EQ(Run(R"(
steps:
  - load: Tiny
  - frames: 1
  - call: Gauge.Bump
  - expect field: Gauge.count
    on: Dial
    is: 1
  - expect field: Gauge.count
    on: Other
    is: 10
  - raise: Gauge.onBump
    on: Dial
  - call: Gauge.Add
    on: Other
    arg: -5
  - expect field: Gauge.count
    on: Other
    is: 15
  - expect field: Gauge.speed
    on: Dial
    is: 0.1
  - call: Gauge.Hide
    on: Dial
    arg: Other
  - expect active: Other
    is: false
  - set: Gauge.target
    on: Dial
    to: Hidden
  - expect field: Gauge.target
    on: Dial
    is: Hidden
  - call: Gauge.UseTarget
    on: Dial
  - expect log: target is Hidden
  - set: Gauge.offset
    on: Dial
    to: [1, 2, 3]
  - expect field: Gauge.offset
    on: Dial
    is: [1, 2.00001, 3]
  - move: Dial
    to: [4, 5, 6]
  - call: Gauge.SayWhere
    on: Dial
  - expect log: at 4 5 6
  - tap: Dial
  - tap: Dial
  - tap: Hidden
  - expect store: taps
    is: 2
  - call: Gauge.Report
    on: Dial
    arg: level up
  - expect analytics: level up
  - expect no analytics: level
  - expect no sound: boom
  - time scale: 0
  - expect time scale: 0
  - call: Gauge.FillLater
    on: Dial
  - seconds: 2
  - expect no log: filled
  - time scale: 1
  - seconds: 1.1
    fps: 30
  - expect log: filled dial
  - expect field: Gauge.count
    on: Dial
    is: 100
  - load: 1
  - expect scene: Empty
)"),
            Outcome::kPassed)
      << output.str();
  // A passing file still gets its "ok" line; what stays out of the report is the debug log, which
  // this run did fill.
  EXPECT_THAT(output.str(), HasSubstr("ok   "));
  EXPECT_THAT(output.str(), Not(HasSubstr("debug log"))) << "quiet unless something failed";
}

TEST_F(Scenarios, FailedExpectationsNameTheLineAndWhatWasFoundAndTheScenarioGoesOn) {
  EXPECT_EQ(Run(R"(steps:
  - load: Tiny
  - expect field: Gauge.count
    on: Dial
    is: 3
  - expect active: Hidden
    is: true
  - expect field: Gauge.label
    on: Dial
    is: dial
  - expect field: Gauge.speed
    on: Dial
    is: 0.2
  - expect field: Gauge.offset
    on: Dial
    is: [0, 0, 1]
  - expect store: taps
    is: 1
  - expect log: exploded
  - expect analytics: level up
  - expect sound: boom
  - expect scene: Empty
  - expect time scale: 0.5
)"),
            Outcome::kFailed);
  // Messages about failed expectations carry the line but no column: At ends with a colon and the
  // text follows after a space. Problems that make a scenario broken have a column after that
  // colon.
  const std::string out = output.str();
  EXPECT_THAT(out, HasSubstr(At(3) + " expect field Gauge.count on 'Dial': expected 3, found 0"));
  EXPECT_THAT(out, HasSubstr(At(6) + " expect active 'Hidden': expected true, found false"));
  EXPECT_THAT(out, Not(HasSubstr(At(8))));
  EXPECT_THAT(out,
              HasSubstr(At(11) + " expect field Gauge.speed on 'Dial': expected 0.2, found 0.1"));
  EXPECT_THAT(out, HasSubstr(At(14) + " expect field Gauge.offset on 'Dial': expected [0, 0, 1], "
                                      "found [0, 0, 0]"));
  // Nothing was tapped in this run, so the key was never created. The report says so instead of
  // treating a missing key as 0.
  EXPECT_THAT(out, HasSubstr(At(17) + " expect store 'taps': expected 1, found no such key"));
  EXPECT_THAT(out, HasSubstr(At(19) + " expect log 'exploded': no line contains it"));
  EXPECT_THAT(out,
              HasSubstr(At(20) + " expect analytics 'level up': not reported; found no events"));
  EXPECT_THAT(out, HasSubstr(At(21) + " expect sound 'boom': not played; found no sounds"));
  EXPECT_THAT(out, HasSubstr(At(22) + " expect scene 'Empty': found 'Tiny'"));
  EXPECT_THAT(out, HasSubstr(At(23) + " expect time scale 0.5: found 1"));
  // Eleven expectations run and just the label passes, so the total also shows that the run went
  // on to the last step.
  EXPECT_THAT(out, HasSubstr("10 of 11 expectations failed"));
  EXPECT_THAT(out, HasSubstr("debug log of "));
}

TEST_F(Scenarios, InactiveParentsShowInActiveButNotInActiveSelf) {
  // Nest is not listed in build.yaml. Loading by name works all the same, because the scene is
  // found by its file in the scenes folder.
  folder.Write("content/scenes/Nest.yaml", R"(
objects:
  - name: Menu
    active: false
    children:
      - name: Button
)");
  EXPECT_EQ(Run(R"(steps:
  - load: Nest
  - expect active self: Menu/Button
    is: true
  - expect active: Menu/Button
    is: true
)"),
            Outcome::kFailed);
  EXPECT_THAT(output.str(),
              HasSubstr(At(5) + " expect active 'Menu/Button': expected true, found "
                                "false (active itself, but under an inactive parent)"));
  EXPECT_THAT(output.str(), Not(HasSubstr(At(3))));
}

struct BrokenCase {
  const char* scenario;
  int line;
  int column;
  const char* message;
};

class BrokenScenarios : public Scenarios, public ::testing::WithParamInterface<BrokenCase> {};

// These mistakes can be found from the text and the registered types alone, without a running
// scene. Each must give a broken outcome even where the steps around it are good.
TEST_P(BrokenScenarios, AreRefusedWithLineAndColumnBeforeAnythingRuns) {
  const BrokenCase& c = GetParam();
  // A passing step after the broken one must not hide the problem.
  EXPECT_EQ(Run(c.scenario), Outcome::kBroken) << output.str();
  // At ends with a colon, so for the first row this looks for "s.yaml:2:5: " after the folder. The
  // colon and space at the end keep column 1 from matching a column such as 10 or 16.
  EXPECT_THAT(output.str(), HasSubstr(At(c.line) + std::to_string(c.column) + ": "))
      << output.str();
  EXPECT_THAT(output.str(), HasSubstr(c.message));
  // This wording marks a refusal made while checking the file. A scenario that breaks while
  // running says "stopped at line" instead, although both outcomes are kBroken.
  EXPECT_THAT(output.str(), HasSubstr("not a valid scenario"));
}

// The column points at the part that is wrong: an unknown key at its first letter, a bad value at
// the start of the value, so `many` in "  - frames: many" is at 13. A value left out is reported
// just after the colon, as at 15 for "  - ad videos:". A name close to a known one gets a "did you
// mean", while one like `jump` gets the list of choices. Messages are matched in part, so a row
// may give just the beginning. gtest accepts no spaces or punctuation in test names, so the YAML
// goes through CaseName with its index.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScenarios,
    ::testing::Values(
        BrokenCase{"steps:\n  - tapp: Dial\n", 2, 5, "unknown step 'tapp' (did you mean 'tap'?)"},
        BrokenCase{"steps:\n  - jump: Dial\n", 2, 5, "unknown step 'jump' (steps: load, frames"},
        BrokenCase{"steps:\n  - frames: many\n", 2, 13,
                   "expected a number of frames (0 or more), found 'many'"},
        BrokenCase{"steps:\n  - time scale: -1\n", 2, 17, "expected a time scale (0 or more)"},
        BrokenCase{"steps:\n  - call: Gauje.Bump\n", 2, 11,
                   "unknown component type 'Gauje' (is it registered?) (did you mean 'Gauge'?)"},
        BrokenCase{"steps:\n  - call: Gauge.Explode\n", 2, 11, "Gauge has no operation 'Explode'"},
        BrokenCase{"steps:\n  - call: Gauge.Bmp\n", 2, 11,
                   "Gauge has no operation 'Bmp' (did you mean 'Bump'?)"},
        BrokenCase{"steps:\n  - expect field: Gauge.cnt\n    is: 1\n", 2, 19,
                   "Gauge has no field 'cnt'"},
        BrokenCase{"steps:\n  - raise: Gauge.label\n", 2, 12, "Gauge.label is not a scene event"},
        BrokenCase{"steps:\n  - set: Gauge.count\n    to: lots\n", 3, 9,
                   "field 'count': expected int, found 'lots'"},
        BrokenCase{"steps:\n  - expect field: Gauge.offset\n    is: [1, 2]\n", 3, 9,
                   "expected vector [x, y, z], found a list of 2"},
        BrokenCase{"steps:\n  - call: Gauge.Add\n    arg: two\n", 3, 10,
                   "expected int, found 'two'"},
        BrokenCase{"steps:\n  - call: Gauge.Add\n", 2, 11, "Gauge.Add needs an argument"},
        BrokenCase{"steps:\n  - call: Gauge.Bump\n    arg: 1\n", 3, 10, "takes no argument"},
        BrokenCase{"steps:\n  - tap: Dial\n    to: [1, 2, 3]\n", 3, 5, "'tap' takes no 'to'"},
        BrokenCase{"steps:\n  - call: Gauge.Add\n    argument: 3\n", 3, 5,
                   "'call' takes no 'argument' (it takes on, arg)"},
        BrokenCase{"steps:\n  - expect text: Score\n", 2, 5, "'expect text' needs 'is'"},
        BrokenCase{"steps:\n  - expect active: Dial\n    is: yes\n", 3, 9, "expected bool"},
        BrokenCase{"steps:\n  - tap: Dial\n    load: Tiny\n", 3, 5, "one step per entry"},
        BrokenCase{"steps:\n  - tap\n", 2, 5, "expected a step"},
        BrokenCase{"steps:\n  - frames: 1\n    fps: 0\n", 3, 10, "frames per second (more than 0)"},
        BrokenCase{"seeds: 3\nsteps:\n  - frames: 1\n", 1, 1,
                   "unknown scenario key 'seeds' (did you mean 'seed'?)"},
        BrokenCase{"sed: 3\nsteps:\n  - frames: 1\n", 1, 1,
                   "unknown scenario key 'sed' (did you mean 'seed'?)"},
        BrokenCase{"level: 3\nsteps:\n  - frames: 1\n", 1, 1,
                   "unknown scenario key 'level' (expected seed, store, store keys, developer "
                   "mode, web replies, steps)"},
        BrokenCase{"seed: 3\n", 1, 1, "a scenario needs steps"},
        BrokenCase{"store keys:\n  music: true\nsteps:\n  - frames: 1\n", 2, 10,
                   "expected a store value"},
        BrokenCase{"steps:\n  - expect store: level\n    is: [1]\n", 3, 9,
                   "expected a store value"},
        BrokenCase{"steps: [\n", 2, 1, "not valid YAML"},
        // write store: KEY with to: VALUE, typed as `store keys` are.
        BrokenCase{"steps:\n  - write store: level\n", 2, 5, "'write store' needs 'to'"},
        BrokenCase{"steps:\n  - write store: level\n    to: true\n", 3, 9,
                   "expected a store value: an int (5), a float (0.5) or a string (\"five\"), "
                   "found 'true'"},
        BrokenCase{"steps:\n  - write store: level\n    to: [1]\n", 3, 9, "expected a store value"},
        BrokenCase{"steps:\n  - write store: level\n    to: ~\n", 3, 9,
                   "expected a store value: an int (5), a float (0.5) or a string (\"five\"), "
                   "found nothing"},
        BrokenCase{"steps:\n  - write store:\n    to: 1\n", 2, 17,
                   "expected a store key, found nothing"},
        BrokenCase{"steps:\n  - write store: level\n    is: 3\n", 3, 5,
                   "'write store' takes no 'is' (it takes to)"},
        // ad videos: one of the VideoOutcome names, as the enum codec spells them.
        BrokenCase{"steps:\n  - ad videos: Done\n", 2, 16,
                   "expected one of Completed Skipped Failed, found 'Done'"},
        BrokenCase{"steps:\n  - ad videos: skipped\n", 2, 16,
                   "expected one of Completed Skipped Failed, found 'skipped'"},
        BrokenCase{"steps:\n  - ad videos:\n", 2, 15,
                   "expected one of Completed Skipped Failed, found nothing"},
        BrokenCase{"steps:\n  - ad videos: Failed\n    to: Skipped\n", 3, 5,
                   "'ad videos' takes no 'to'"},
        // times: only on expect log, a whole number 0 or more.
        BrokenCase{"steps:\n  - expect log: Spawned\n    times: -1\n", 3, 12,
                   "expected a number of lines (a whole number, 0 or more), found '-1'"},
        BrokenCase{"steps:\n  - expect log: Spawned\n    times: 1.5\n", 3, 12,
                   "expected a number of lines (a whole number, 0 or more), found '1.5'"},
        BrokenCase{"steps:\n  - expect log: Spawned\n    times: [2]\n", 3, 12,
                   "expected a number of lines (a whole number, 0 or more), found a list of 1"},
        BrokenCase{"steps:\n  - expect log: Spawned\n    is: 2\n", 3, 5,
                   "'expect log' takes no 'is' (it takes times)"},
        BrokenCase{"steps:\n  - expect no log: Spawned\n    times: 1\n", 3, 5,
                   "'expect no log' takes no 'times'"},
        BrokenCase{"steps:\n  - tap: Dial\n    times: 2\n", 3, 5, "'tap' takes no 'times'"},
        BrokenCase{"steps:\n  - expect store: level\n    is: 1\n    times: 1\n", 4, 5,
                   "'expect store' takes no 'times' (it takes is)"}),
    [](const auto& info) { return CaseName(info.index, info.param.scenario); });

// One step that reads correctly but cannot be carried out in the running scene, such as a tap on
// an object that does not exist. The text must end with a newline, because the test appends
// another step straight after it.
struct StoppingCase {
  const char* steps;  // after "steps:\n  - load: Tiny\n": the step starts on line 3
  int line;           // where the problem is
  int column;
  // Each of these must appear in the report; they may stand in different parts of it.
  std::vector<const char*> messages;
};

class StoppingSteps : public Scenarios, public ::testing::WithParamInterface<StoppingCase> {};

// The file passes the check up front, since whether an object or scene exists is known only once
// the steps run. The outcome is still kBroken and not kFailed, because the steps that follow would
// act on a state the scenario did not intend.
TEST_P(StoppingSteps, StopTheScenarioWhereTheyStand) {
  const StoppingCase& c = GetParam();
  EXPECT_EQ(
      Run(std::string("steps:\n  - load: Tiny\n") + c.steps + "  - expect log: never checked\n"),
      Outcome::kBroken);
  const std::string out = output.str();
  EXPECT_THAT(out, HasSubstr(At(c.line) + std::to_string(c.column) + ": "));
  for (const char* message : c.messages) EXPECT_THAT(out, HasSubstr(message));
  EXPECT_THAT(out, HasSubstr("stopped at line 3"));
  EXPECT_THAT(out, Not(HasSubstr("never checked"))) << "the steps after it do not run";
}

// Object paths are looked up in three places: as the step's own value, in `on`, and as an argument
// or field value of object type. The last rows cover a component the object lacks and scenes that
// cannot be found by name or by index.
INSTANTIATE_TEST_SUITE_P(
    Table, StoppingSteps,
    ::testing::Values(
        StoppingCase{"  - tap: Nowhere\n",
                     3,
                     10,
                     {"tap 'Nowhere': expected an object path, found 'Nowhere', which names no "
                      "object in the running scene"}},
        StoppingCase{"  - call: Gauge.Bump\n    on: Nowhere\n", 4, 9, {"which names no object"}},
        StoppingCase{"  - set: Gauge.target\n    on: Dial\n    to: Nowhere\n",
                     5,
                     9,
                     {"set Gauge.target on 'Dial'", "which names no object"}},
        StoppingCase{"  - call: Gauge.Hide\n    on: Dial\n    arg: Nowhere\n",
                     5,
                     10,
                     {"which names no object"}},
        StoppingCase{
            "  - expect text: Dial\n    is: \"3\"\n", 3, 18, {"'Dial' has no Text component"}},
        StoppingCase{
            "  - load: Missing\n", 3, 11, {"scene 'Missing' did not load", "Missing.yaml"}},
        StoppingCase{"  - load: 7\n", 3, 11, {"no scene at build index 7 (2 scenes"}}),
    [](const auto& info) { return CaseName(info.index, info.param.steps); });

// A store value has a type as well as a value. Quotes make "7" a string and leave 7 an int, while
// a bare word such as Ana is a string with or without quotes. Floats are compared with a small
// tolerance, so 0.50001 matches 0.5, and `is: ~` means that the key must not exist.
TEST_F(Scenarios, StoreKeysArePresetAndExpectedWithTheirTypes) {
  EXPECT_EQ(Run(R"(store: saves/progress.db
store keys:
  name: "7"
  level: 7
  volume: 0.5
  nick: Ana
steps:
  - expect store: name
    is: "7"
  - expect store: level
    is: 7
  - expect store: volume
    is: 0.50001
  - expect store: nick
    is: "Ana"
  - expect store: missing
    is: ~
)"),
            Outcome::kPassed)
      << output.str();
  // The `store` path is taken from the scenario file's own folder, and the missing `saves` folder
  // is created on the way. The next scenario lies in `more`, so it needs `..` to reach the same
  // file.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "saves/progress.db"))
      << "the save file sits beside the scenario";

  // The same save file, read again by a scenario in a subfolder.
  EXPECT_EQ(Run(R"(store: ../saves/progress.db
steps:
  - expect store: level
    is: "7"
  - expect store: name
    is: 7
  - expect store: volume
    is: 1
  - expect store: level
    is: ~
  - expect store: nick
    is: Ana
)",
                "more/t.yaml"),
            Outcome::kFailed);
  const std::string out = output.str();
  EXPECT_THAT(out,
              HasSubstr(At(3, "more/t.yaml") + " expect store 'level': expected \"7\", found 7"));
  EXPECT_THAT(out,
              HasSubstr(At(5, "more/t.yaml") + " expect store 'name': expected 7, found \"7\""));
  EXPECT_THAT(out,
              HasSubstr(At(7, "more/t.yaml") + " expect store 'volume': expected 1, found 0.5"));
  EXPECT_THAT(out, HasSubstr(At(9, "more/t.yaml") +
                             " expect store 'level': expected no such key, found 7"));
  EXPECT_THAT(out, Not(HasSubstr(At(11, "more/t.yaml"))));
}

// Each row writes one value mid-scenario; `is: ~` then fails and shows the
// value with its type, as the store holds it.
struct WriteStoreCase {
  const char* to;     // as written after `to:`
  const char* found;  // StoreValue::ToString of what the store holds
};

class WriteStoreValues : public Scenarios, public ::testing::WithParamInterface<WriteStoreCase> {};

TEST_P(WriteStoreValues, AreTypedAsStoreKeysAre) {
  const WriteStoreCase& c = GetParam();
  EXPECT_EQ(Run(std::string("store keys:\n  key: \"old\"\nsteps:\n  - write store: key\n    to: ") +
                c.to + "\n  - expect store: key\n    is: ~\n"),
            Outcome::kFailed)
      << output.str();
  EXPECT_THAT(output.str(),
              HasSubstr(At(6) + " expect store 'key': expected no such key, found " + c.found));
}

// Quotes in the second column mean that the store holds a string. 2.0 stays a float and does not
// become the int 2, and 1e3 is read as a float and shown as 1000.0. The word true is quoted
// because a bare one is a bool, which the store refuses.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteStoreValues,
    ::testing::Values(WriteStoreCase{"5", "5"}, WriteStoreCase{"-12", "-12"},
                      WriteStoreCase{"\"5\"", "\"5\""}, WriteStoreCase{"0.5", "0.5"},
                      WriteStoreCase{"2.0", "2.0"}, WriteStoreCase{"1e3", "1000.0"},
                      WriteStoreCase{"Ana", "\"Ana\""}, WriteStoreCase{"\"true\"", "\"true\""},
                      WriteStoreCase{"a b c", "\"a b c\""}),
    [](const auto& info) { return CaseName(info.index, info.param.to); });

// The tap shows that the game and the scenario use one store: 40 is preset, 100 is written over
// it, and the game's own tap then makes 101. Had the game kept an earlier copy of the count, the
// result would be 41.
TEST_F(Scenarios, WriteStoreChangesTheStoreMidScenarioAsTheGameWould) {
  EXPECT_EQ(Run(R"(store: saves/written.db
store keys:
  taps: 40
  level: 7
steps:
  - load: Tiny
  - expect store: taps
    is: 40
  - write store: taps
    to: 100
  - tap: Dial                # the game adds to what was written
  - expect store: taps
    is: 101
  - write store: level       # another type replaces the int
    to: "8"
  - expect store: level
    is: "8"
  - write store: volume      # a new key
    to: 0.25
)"),
            Outcome::kPassed)
      << output.str();

  // Written through to the save file, as the game's own writes are.
  EXPECT_EQ(Run(R"(store: saves/written.db
steps:
  - expect store: taps
    is: 101
  - expect store: level
    is: "8"
  - expect store: volume
    is: 0.25
)",
                "again.yaml"),
            Outcome::kPassed)
      << output.str();
}

// After `load: Tiny` and three lines said by Gauge.Say, one `expect log`.
struct LogTimesCase {
  // The step as YAML, indented as a list entry and ending with a newline; the test appends it
  // after the calls that fill the log.
  const char* expectation;
  bool passes;
  const char* message;  // for a failing one, after "expect log '...': "
};

class LogTimes : public Scenarios, public ::testing::WithParamInterface<LogTimesCase> {};

TEST_P(LogTimes, CountTheLinesThatContainTheText) {
  const LogTimesCase& c = GetParam();
  const Outcome outcome = Run(std::string(R"(steps:
  - load: Tiny
  - call: Gauge.Say
    arg: alpha one
  - call: Gauge.Say
    arg: alpha two
  - call: Gauge.Say
    arg: beta
)") + c.expectation);
  EXPECT_EQ(outcome, c.passes ? Outcome::kPassed : Outcome::kFailed) << output.str();
  if (!c.passes) {
    EXPECT_THAT(output.str(), HasSubstr(At(9) + " " + c.message));
  }
}

// Lines are counted, not occurrences: "a" appears five times in the log but in three lines, so the
// report says 3. With `times` the number must match exactly, so a second "alpha" line fails
// `times: 1`, and `times: 0` asks that no line contains the text.
INSTANTIATE_TEST_SUITE_P(
    Table, LogTimes,
    ::testing::Values(
        LogTimesCase{"  - expect log: alpha\n    times: 2\n", true, ""},
        LogTimesCase{"  - expect log: beta\n    times: 1\n", true, ""},
        LogTimesCase{"  - expect log: gamma\n    times: 0\n", true, ""},
        LogTimesCase{"  - expect log: alpha\n", true, ""},  // without times: at least one
        LogTimesCase{"  - expect log: alpha\n    times: 1\n", false,
                     "expect log 'alpha': expected 1 line containing it, found 2: "
                     "[\"alpha one\", \"alpha two\"]"},
        LogTimesCase{"  - expect log: a\n    times: 2\n", false,
                     "expect log 'a': expected 2 lines containing it, found 3: "
                     "[\"alpha one\", \"alpha two\", \"beta\"]"},
        LogTimesCase{"  - expect log: beta\n    times: 0\n", false,
                     "expect log 'beta': expected 0 lines containing it, found 1: [\"beta\"]"},
        LogTimesCase{"  - expect log: gamma\n    times: 2\n", false,
                     "expect log 'gamma': expected 2 lines containing it, found 0 (3 lines in "
                     "the log)"},
        LogTimesCase{"  - expect log: gamma\n", false,
                     "expect log 'gamma': no line contains it (3 lines in the log)"}),
    [](const auto& info) { return CaseName(info.index, info.param.expectation); });

TEST_F(Scenarios, AdVideosChoosesHowEveryLaterVideoEnds) {
  // The delays are fixed here because the waits in the scenario are worked out from them. It has
  // to be written before Run starts the game that uses it.
  folder.Write("content/settings/ads.yaml",
               "delays: {init: 0.5, load: 1, open: 0.25, video: 2, skip: 1}\n");
  // Each `ad videos` step comes before the video it is meant for and holds until the next one. The
  // skipped video opens at 0.25 s and closes at 1.25 s, within the 1.5 s wait; the completed one
  // ends at 0.25 + 2 = 2.25 s, within 2.5 s. The failed video logs its error but no close, so
  // there are two closes, one reward and three "Ad shown" lines. Shortening a wait below these
  // sums makes the following expectation fail.
  EXPECT_EQ(Run(R"(steps:
  - load: Tiny
  - call: Gauge.StartAds
    on: Dial
  - ad videos: Skipped
  - seconds: 1                # the first video is there after 0.5 s
  - call: Gauge.WatchVideo
    on: Dial
  - seconds: 1.5              # opened at 0.25 s, skipped 1 s later
  - expect log: video closed
  - expect no log: video rewarded
  - ad videos: Failed
  - seconds: 1                # the next video came 1 s after the close
  - call: Gauge.WatchVideo
    on: Dial
  - seconds: 0.5
  - expect log: video failed 520
  - ad videos: Completed
  - seconds: 1
  - call: Gauge.WatchVideo
    on: Dial
  - seconds: 2.5              # watched to the end
  - expect log: video rewarded
    times: 1
  - expect log: video closed
    times: 2
  - expect log: "Ad shown: mediation rewarded video"
    times: 3
)"),
            Outcome::kPassed)
      << output.str();
}

TEST_F(Scenarios, TheSeedChoosesTheRandomNumbers) {
  // Runs a scenario that rolls once and returns the log text from "rolled " to the end of that
  // line, or an empty string if nothing was rolled. `seed` is placed before `steps:` and so must
  // be a whole line or empty.
  auto roll = [&](const std::string& seed) {
    const auto file =
        folder.Write("seed.yaml", seed + "steps:\n  - load: Tiny\n  - call: Gauge.Roll\n");
    std::ostringstream out;
    // The last argument asks for a verbose run. A passing scenario otherwise leaves the debug log
    // out of its report, and there would be no roll to read.
    ScenarioRunner(folder.path() / "content", out, true).RunFile(file);
    const std::string text = out.str();
    const auto at = text.find("rolled ");
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
  };
  // Guards the comparisons below: if the roll were never logged, two empty strings would count as
  // equal.
  ASSERT_NE(roll("seed: 5\n"), "");
  EXPECT_EQ(roll("seed: 5\n"), roll("seed: 5\n"));
  EXPECT_NE(roll("seed: 5\n"), roll("seed: 6\n"));
  EXPECT_EQ(roll(""), roll("seed: 1\n")) << "the default seed is 1";
}

// RunFiles calls these with no Run in between, so `output` keeps growing. Each text looked for
// must therefore be one that no earlier call has printed, as "1 passed, 1 failed" first appears
// with the third call.
TEST_F(Scenarios, RunningManyFilesSummarisesAndTheWorstOutcomeDecidesTheExitCode) {
  const auto pass = folder.Write("pass.yaml", "steps:\n  - frames: 1\n");
  const auto fail = folder.Write("fail.yaml", "steps:\n  - expect log: nothing like it\n");
  const auto broken = folder.Write("broken.yaml", "steps:\n  - tapp: Dial\n");
  const auto content = folder.path() / "content";

  // The same file given twice is run and counted twice. Steps without any expectation pass, hence
  // "(0 expectations)".
  EXPECT_EQ(ScenarioRunner(content, output).RunFiles({pass, pass}), kExitOk);
  EXPECT_THAT(output.str(), HasSubstr("2 passed, 0 failed"));
  EXPECT_THAT(output.str(), HasSubstr("(0 expectations)"));
  EXPECT_EQ(ScenarioRunner(content, output).RunFiles({fail}), kExitFailed);
  EXPECT_THAT(output.str(), HasSubstr("1 of 1 expectation failed"));
  EXPECT_EQ(ScenarioRunner(content, output).RunFiles({pass, fail}), kExitFailed);
  EXPECT_THAT(output.str(), HasSubstr("1 passed, 1 failed"));
  // The broken file comes first, so its exit code must survive the failing and passing files after
  // it. In the summary a broken file counts as failed, which gives 2 failed for three files.
  EXPECT_EQ(ScenarioRunner(content, output).RunFiles({broken, fail, pass}), kExitBadInput);
  EXPECT_THAT(output.str(), HasSubstr("1 passed, 2 failed"));
  // A file that cannot be read gives the same exit code as a broken scenario, not that of a failed
  // expectation.
  EXPECT_EQ(ScenarioRunner(content, output).RunFiles({folder.path() / "absent.yaml"}),
            kExitBadInput);
  EXPECT_THAT(output.str(), HasSubstr("cannot read the file"));
}

// The scenario never sets Dial's target, so UseTarget meets a missing reference. That goes to the
// debug log, shown with "| " before each line, and the scenario still passes.
TEST_F(Scenarios, VerboseRunsPrintEveryStepAndTheDebugLog) {
  const auto file = folder.Write("v.yaml", R"(steps:
  - load: Tiny
  - call: Gauge.UseTarget
    on: Dial
)");
  ScenarioRunner(folder.path() / "content", output, true).RunFile(file);
  const std::string out = output.str();
  EXPECT_THAT(out, HasSubstr(At(2, "v.yaml") + " load 'Tiny'"));
  EXPECT_THAT(out, HasSubstr(At(3, "v.yaml") + " call Gauge.UseTarget on 'Dial'"));
  EXPECT_THAT(out,
              HasSubstr("| Missing reference in 'Dial' Gauge UseTarget: 'target' was never set"))
      << "a missing reference ends the call, not the run";
  EXPECT_THAT(out, HasSubstr("ok   "));
}

// The bundled demo presets the keys it counts, so a save file kept between
// runs (run --store) cannot make it pass only once.
TEST(DemoScenario, PassesAgainAndAgainOnOneSaveFile) {
  // This test does not use the Scenarios fixture, so it has to register the component types itself
  // before the demo content is loaded.
  RegisterPlatformTypes();
  demo::RegisterDemoTypes();
  TempFolder folder;
  const std::filesystem::path content = DS_CONTENT_DIR;
  // Each round makes a new runner and report but keeps the same save.db, so rounds 2 and 3 start
  // with whatever the one before left in it. A new report per round keeps the failure message to
  // that round.
  for (int run = 1; run <= 3; ++run) {
    std::ostringstream out;
    ScenarioRunner runner(content, out);
    runner.SetDefaultStore(folder.path() / "save.db");
    EXPECT_EQ(
        runner.RunFiles({content / "scenarios/demo.yaml", content / "scenarios/demo_saved.yaml"}),
        kExitOk)
        << "run " << run << ":\n"
        << out.str();
  }
}

}  // namespace
}  // namespace ds::testing
