#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scenario/content_check.h"
#include "tests/scenario/gauge.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

TEST(ContentCheck, ListsEveryProblemOfTheBuildListsScenesAndAllTemplates) {
  TypeRegistry::Global().Add<Gauge>();
  TempFolder content;
  content.Write("build.yaml", "scenes: [Good, Broken, Absent]\n");
  content.Write("scenes/Good.yaml", "objects:\n  - name: A\n    components: [Gauge]\n");
  content.Write("scenes/Broken.yaml", "objects:\n  - name: A\n    components: [Gauje]\n");
  content.Write("scenes/Unlisted.yaml", "not: a scene\n");
  content.Write("templates/Crate.yaml", "object:\n  name: Crate\n");
  content.Write("templates/Props/Lamp.yaml", "object:\n  name: Lamp\n  colour: red\n");

  ContentCheck check(content.path());
  std::vector<LoadError> errors = check.Run();
  std::vector<std::string> lines;
  for (const auto& e : errors) lines.push_back(e.ToString());

  ASSERT_THAT(lines, SizeIs(3)) << JoinErrors(errors);
  EXPECT_THAT(lines[0], HasSubstr("Broken.yaml:3:18: "));
  EXPECT_THAT(lines[0], HasSubstr("Gauje"));
  EXPECT_THAT(lines[1], HasSubstr("Absent.yaml"));
  EXPECT_THAT(lines[2], HasSubstr("Props/Lamp.yaml:3:3: "));
  EXPECT_EQ(check.scenesChecked(), 3);
  EXPECT_EQ(check.templatesChecked(), 2);
}

TEST(ContentCheck, AnEmptyOrMissingBuildListIsAProblem) {
  TempFolder content;
  EXPECT_THAT(ContentCheck(content.path()).Run(), Not(IsEmpty()));
  content.Write("build.yaml", "scenes: []\n");
  EXPECT_THAT(ContentCheck(content.path()).Run(), SizeIs(1));
}

}  // namespace
}  // namespace ds::testing
