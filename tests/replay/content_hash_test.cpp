#include <gtest/gtest.h>

#include <filesystem>

#include "platform/replay/content_hash.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

namespace fs = std::filesystem;

void WriteContent(const TempFolder& folder) {
  folder.Write("build.yaml", "scenes: [Menu]\n");
  folder.Write("scenes/Menu.yaml", "objects: []\n");
  folder.Write("templates/Crate.yaml", "name: Crate\n");
}

// The same files hash alike wherever the folder is; any byte or name that
// changes changes the hash; the save files runs leave behind do not count.
TEST(ContentHash, FollowsTheFilesAndNothingElse) {
  TempFolder a;
  TempFolder b;
  WriteContent(a);
  WriteContent(b);
  const std::string hash = ContentHash::Of(a.path());
  EXPECT_EQ(hash.size(), 16u);
  EXPECT_EQ(ContentHash::Of(a.path()), hash);
  EXPECT_EQ(ContentHash::Of(b.path()), hash);

  b.Write("scenarios/progress.db", "saved");
  b.Write("scenarios/progress.db-journal", "saved");
  EXPECT_EQ(ContentHash::Of(b.path()), hash) << "save files are no content";

  b.Write("scenes/Menu.yaml", "objects: [] \n");
  EXPECT_NE(ContentHash::Of(b.path()), hash) << "one byte more";

  TempFolder c;
  WriteContent(c);
  fs::rename(c.path() / "templates/Crate.yaml", c.path() / "templates/Box.yaml");
  EXPECT_NE(ContentHash::Of(c.path()), hash) << "a file renamed";

  TempFolder d;
  WriteContent(d);
  d.Write("scenes/Extra.yaml", "");
  EXPECT_NE(ContentHash::Of(d.path()), hash) << "an empty file added";
}

}  // namespace
}  // namespace ds::testing
