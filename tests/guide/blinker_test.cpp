#include "tests/guide/blinker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/scenario/content_check.h"
#include "tests/support/temp_folder.h"

namespace ds::guide {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

HostOptions GuideHost() {
  HostOptions options;
  options.echoLog = false;
  options.contentDir = DS_TEST_DATA_DIR;
  return options;
}

TEST(GuideExample, TheAlarmBlinksInGameTimeAndStopsWhenSwitchedOff) {
  RegisterGuideTypes();
  Host host(GuideHost());
  ASSERT_TRUE(host.scenes().LoadSceneNow("Alarm"));
  auto* blinker = host.world().FindObjectOfType<Blinker>();
  ASSERT_NE(blinker, nullptr);
  GameObject& light = *blinker->light;

  host.RunSeconds(1.1);
  EXPECT_EQ(blinker->blinks, 2);
  EXPECT_TRUE(light.activeSelf());  // off at 0.5 s, on again at 1 s

  host.clock().SetTimeScale(0.0f);  // paused: the light holds
  host.RunSeconds(3.0);
  EXPECT_EQ(blinker->blinks, 2);

  host.clock().SetTimeScale(1.0f);
  blinker->SetEnabled(false);
  host.RunSeconds(2.0);
  EXPECT_EQ(blinker->blinks, 2);
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The guide's scene with the type misspelt, as the guide shows check's line.
TEST(GuideExample, CheckNamesAMisspeltTypeAndTheOneMeant) {
  RegisterGuideTypes();
  std::string scene = ReadText(std::filesystem::path(DS_TEST_DATA_DIR) / "scenes/Alarm.yaml");
  scene.replace(scene.find("Blinker"), 7, "Blinkr");
  ds::testing::TempFolder content;
  content.Write("build.yaml", "scenes: [Alarm]\n");
  content.Write("scenes/Alarm.yaml", scene);
  std::vector<LoadError> errors = ContentCheck(content.path()).Run();
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(
      errors[0].ToString(),
      HasSubstr("scenes/Alarm.yaml:4:9: object 'Alarm': unknown component type 'Blinkr' (is "
                "it registered?) (did you mean 'Blinker'?)"));
}

// The guide quotes whole files: a block whose first line names a file
// ("// tests/guide/blinker.h", "# tests/guide/data/scenes/Alarm.yaml") must
// hold that file as it is, so the guide cannot drift from code that builds.
TEST(GuideExample, TheGuideQuotesTheseFilesAsTheyAre) {
  const std::filesystem::path source = std::filesystem::path(DS_CONTENT_DIR).parent_path();
  std::istringstream guide(ReadText(source / "docs/engine.md"));
  int quoted = 0;
  std::string line;
  while (std::getline(guide, line)) {
    if (line.rfind("```", 0) != 0 || line.size() == 3) continue;
    std::string first;
    std::getline(guide, first);
    std::string body;
    while (std::getline(guide, line) && line != "```") body += line + "\n";
    const std::size_t path = first.find("tests/guide/");
    if ((first.rfind("// ", 0) != 0 && first.rfind("# ", 0) != 0) || path == std::string::npos) {
      continue;
    }
    SCOPED_TRACE(first);
    EXPECT_EQ(body, ReadText(source / first.substr(path)));
    ++quoted;
  }
  EXPECT_EQ(quoted, 3);  // the header, the source and the scene
}

}  // namespace
}  // namespace ds::guide
