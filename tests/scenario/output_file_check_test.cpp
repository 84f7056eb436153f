/*
 * Checks that a save file or analytics file that cannot be used is noticed before any step depends
 * on it. Some tests ask SaveFileProblem and AppendFileProblem directly, which return a reason or
 * nullopt for a usable path; others go through ScenarioRunner and look at its exit code and its
 * two output streams. A bad path set on the runner stops the whole run with a line on err. A bad
 * path inside a scenario breaks that scenario alone and is reported on out.
 */
#include <sqlite3.h>

#include <algorithm>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scenario/exit_code.h"
#include "platform/scenario/output_file_check.h"
#include "platform/scenario/scenario_runner.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class OutputFiles : public ::testing::Test {
 protected:
  // Lays out one obstacle of each kind: a file where a folder is needed, a folder where a file is
  // needed, and a file that SQLite does not accept. The scenario itself is valid, so empty output
  // means it was not reached.
  void SetUp() override {
    folder.Write("content/build.yaml", "scenes: []\n");
    folder.Write("a-file", "not a folder\n");
    folder.Write("garbage.db", "this is no database, not even close to one\n");
    fs::create_directories(folder.path() / "a-folder");
    scenario = folder.Write("s.yaml", "steps:\n  - frames: 1\n");
  }
  fs::path At(const std::string& relative) const { return folder.path() / relative; }

  TempFolder folder;
  fs::path scenario;
  std::ostringstream out;
  std::ostringstream err;
};

// The reason is only the end of the expected line, because the full path contains the temporary
// folder and is not known when the table is built.
struct BadFile {
  const char* name;
  const char* path;  // inside the test folder
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& c, std::ostream* out) {
  *out << c.name;
}

class BadSaveFiles : public OutputFiles, public ::testing::WithParamInterface<BadFile> {};

// `run --store PATH` that cannot be used stops the run before the first
// scenario, with one line naming the path and why.
TEST_P(BadSaveFiles, StopTheRunBeforeAnythingRuns) {
  const BadFile& c = GetParam();
  ScenarioRunner runner(At("content"), out, false, err);
  runner.SetDefaultStore(At(c.path));
  EXPECT_EQ(runner.RunFiles({scenario}), kExitBadInput);
  const std::string line = err.str();
  EXPECT_THAT(line, StartsWith("cannot use the save file '" + At(c.path).string() + "': "));
  EXPECT_THAT(line, EndsWith(std::string(c.reason) + "\n"));
  // Together with the start and the end matched above, this rules out further lines in between.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "one line";
  EXPECT_THAT(out.str(), IsEmpty()) << "no scenario ran";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSaveFiles,
    ::testing::Values(BadFile{"UnderAFile", "a-file/save.db", "a-file' is not a folder"},
                      BadFile{"DeepUnderAFile", "a-file/saves/save.db", "a-file' is not a folder"},
                      BadFile{"AFolder", "a-folder", "it is a folder"},
                      BadFile{"NotADatabase", "garbage.db", "file is not a database"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The reason names a-file, the existing entry that blocks the path, and not the missing "saves"
// folder below it.
TEST_F(OutputFiles, ASaveFileUnderAFileNamesTheFile) {
  EXPECT_EQ(SaveFileProblem(At("a-file/saves/save.db")),
            "'" + At("a-file").string() + "' is not a folder");
}

TEST_F(OutputFiles, ASaveFileLockedByAnotherProgramIsRefused) {
  const fs::path file = At("locked.db");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The table is committed on its own first, so the file is a real database. BEGIN EXCLUSIVE then
  // holds the lock until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t (x); BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(SaveFileProblem(file), "database is locked");
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same path is accepted once the lock is gone, which shows that the lock was the reason and
  // that the answer is not remembered.
  EXPECT_EQ(SaveFileProblem(file), std::nullopt) << "free again";
}

TEST_F(OutputFiles, UsableFilesAreNotCreatedByTheCheck) {
  EXPECT_EQ(SaveFileProblem(At("new/saves/save.db")), std::nullopt);
  EXPECT_EQ(AppendFileProblem(At("new/events.jsonl")), std::nullopt);
  // Both paths above start with "new", so its absence proves that neither check made a file or a
  // parent folder.
  EXPECT_FALSE(fs::exists(At("new"))) << "the writers make their own folders";
}

TEST_F(OutputFiles, AnAnalyticsFileThatCannotBeWrittenStopsTheRun) {
  // The second reason is spelled as std::string so that both pairs have the same type, which the
  // braced list requires.
  for (const auto& [path, reason] :
       {std::pair{"a-file/events.jsonl", "'" + At("a-file").string() + "' is not a folder"},
        std::pair{"a-folder", std::string("it is a folder")}}) {
    SCOPED_TRACE(path);
    // The stream is shared by both rounds and compared as a whole, so the first round's message
    // has to be cleared.
    err.str("");
    ScenarioRunner runner(At("content"), out, false, err);
    runner.SetAnalyticsFile(At(path));
    EXPECT_EQ(runner.RunFiles({scenario}), kExitBadInput);
    EXPECT_EQ(err.str(),
              "cannot write the analytics file '" + At(path).string() + "': " + reason + "\n");
  }
  EXPECT_THAT(out.str(), IsEmpty());
}

TEST_F(OutputFiles, AScenariosOwnSaveFileThatCannotBeUsedBreaksItBeforeItsFirstStep) {
  const fs::path file = folder.Write("own.yaml", R"(store: a-file/progress.db
steps:
  - write store: level
    to: 3
)");
  // One broken scenario is enough for the bad-input exit code, even though the other one passes.
  EXPECT_EQ(ScenarioRunner(At("content"), out, false, err).RunFiles({file, scenario}),
            kExitBadInput);
  EXPECT_THAT(out.str(), HasSubstr(file.string() +
                                   ":1:8: store 'a-file/progress.db': cannot use "
                                   "the save file '" +
                                   At("a-file/progress.db").string() + "': '" +
                                   At("a-file").string() + "' is not a folder\n"));
  EXPECT_THAT(out.str(), HasSubstr("1 passed, 1 failed")) << "the other scenario still runs";
}

}  // namespace
}  // namespace ds::testing
