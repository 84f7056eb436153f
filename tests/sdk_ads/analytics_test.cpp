/*
 * Checks that analytics events are kept in memory in every case and are also appended to a
 * JSON-lines file once one is set. The tests follow the file's path through its states: none, set,
 * cleared again, and impossible to write. The last test covers how the default location is chosen
 * from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/sdk/analytics.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

// Parsing throws on a blank or broken line, which fails the test; a file that cannot be opened
// gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AnalyticsTest, KeepsEveryEventAndWritesNoFileUntilOneIsSet) {
  Host host{QuietOptions()};
  Analytics& analytics = host.Service<Analytics>();
  analytics.ReportEvent("Level Started 0 Mode ID1");
  analytics.ReportEvent("Level Started 0 Mode ID1");
  EXPECT_TRUE(analytics.file().empty());
  EXPECT_EQ(analytics.events().size(), 2u) << "repeated events are all kept";
  EXPECT_TRUE(analytics.WasReported("Level Started 0 Mode ID1"));
  // A name has to match in full; the start of a reported event does not count.
  EXPECT_FALSE(analytics.WasReported("Level Started 0"));
}

TEST(AnalyticsTest, AppendsEachEventAsAJsonLineWithTheHostsClocks) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "data" / "dust-strike" / "analytics.jsonl";
  folder.Write("data/dust-strike/analytics.jsonl", "{\"event\":\"earlier run\"}\n");

  Host host{QuietOptions()};
  Analytics& analytics = host.Service<Analytics>();
  analytics.SetFile(file);
  host.clock().SetTimeScale(0.5f);
  // Four frames of 0.25 s make 1.0 s of real time and, at half speed, 0.5 s of game time. Both are
  // exact in binary, so plain equality works below.
  host.RunFrames(4, 0.25f);
  analytics.ReportEvent("Level Completed 2 Mode ID3");
  analytics.ReportEvent("Quote \" and tab\t and \xff bad byte");

  const std::vector<nlohmann::json> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 3u) << "a new run appends to the file";
  EXPECT_EQ(lines[0]["event"], "earlier run");
  EXPECT_EQ(lines[1]["event"], "Level Completed 2 Mode ID3");
  // Numbering starts at 1 for this run, although the file already holds a line.
  EXPECT_EQ(lines[1]["seq"], 1);
  EXPECT_EQ(lines[1]["frame"], 4);
  EXPECT_EQ(lines[1]["time"], 0.5);
  EXPECT_EQ(lines[1]["realtime"], 1.0);
  EXPECT_EQ(lines[2]["seq"], 2);
  // The byte FF is not valid UTF-8 and comes back as the replacement character U+FFFD, encoded as
  // EF BF BD.
  EXPECT_EQ(lines[2]["event"], "Quote \" and tab\t and \xEF\xBF\xBD bad byte");

  // An empty path turns the file off. The file keeps its three lines, one of them from the earlier
  // run; memory also holds three, all from this run.
  analytics.SetFile({});
  analytics.ReportEvent("kept in memory only");
  EXPECT_EQ(ReadLines(file).size(), 3u);
  EXPECT_EQ(analytics.events().size(), 3u);
}

TEST(AnalyticsTest, AnUnwritableFileIsLoggedAndEventsAreStillKept) {
  TempFolder folder;
  // A plain file in the folder's place makes the path impossible to create, whatever the user's
  // permissions.
  folder.Write("blocker", "a file where a folder should be");
  Host host{QuietOptions()};
  Analytics& analytics = host.Service<Analytics>();
  analytics.SetFile(folder.path() / "blocker" / "analytics.jsonl");
  analytics.ReportEvent("Level Failed 1 Mode ID1");
  EXPECT_TRUE(host.log().Contains("Analytics: cannot write"));
  EXPECT_TRUE(analytics.WasReported("Level Failed 1 Mode ID1"));
}

// Sets or, given null, removes an environment variable and restores the earlier state when the
// scope ends. The old value is copied, since setenv may invalidate the pointer from getenv. The
// name is kept as a bare pointer and must outlive the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AnalyticsTest, TheDefaultFileIsInTheUsersDataFolder) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv data("XDG_DATA_HOME", "/data/player");
    EXPECT_EQ(Analytics::DefaultFile(), "/data/player/dust-strike/analytics.jsonl");
  }
  // An empty or relative value counts as unset, so the path falls back to HOME.
  for (const char* unusable : {"", "relative/data"}) {
    ScopedEnv data("XDG_DATA_HOME", unusable);
    EXPECT_EQ(Analytics::DefaultFile(), "/home/player/.local/share/dust-strike/analytics.jsonl")
        << "XDG_DATA_HOME='" << unusable << "' is ignored";
  }
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Analytics::DefaultFile(), "/home/player/.local/share/dust-strike/analytics.jsonl");
}

}  // namespace
}  // namespace ds::testing
