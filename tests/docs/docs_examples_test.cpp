#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/yaml_parser.h"
#include "platform/scenario/scenario_runner.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = DS_SOURCE_DIR;

// One ```yaml block of a page in docs/.
struct Example {
  std::string page;  // "scenarios.md"
  int line = 0;      // of the opening fence
  std::string text;
};

// Names the example in test listings, not its bytes.
void PrintTo(const Example& e, std::ostream* out) {
  *out << "docs/" << e.page << ":" << e.line;
}

std::vector<Example> YamlExamples() {
  std::vector<Example> examples;
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(kSource / "docs")) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  for (const fs::path& page : pages) {
    std::ifstream in(page);
    std::string line;
    int number = 0;
    Example* open = nullptr;
    bool inOtherBlock = false;
    while (std::getline(in, line)) {
      ++number;
      const bool fence = line.rfind("```", 0) == 0;
      if (open) {
        if (fence) {
          open = nullptr;
        } else {
          open->text += line + "\n";
        }
      } else if (inOtherBlock) {
        inOtherBlock = !fence;
      } else if (fence && line == "```yaml") {
        open = &examples.emplace_back(Example{page.filename().string(), number, ""});
      } else if (fence) {
        inOtherBlock = true;  // another language, or a yaml fragment
      }
    }
  }
  return examples;
}

// "# content: tests/mission/data" on the first line, else the game's content.
fs::path ContentFolder(const std::string& text) {
  const std::string marker = "# content: ";
  if (text.rfind(marker, 0) != 0) return kSource / "content";
  const std::string folder = text.substr(marker.size(), text.find('\n') - marker.size());
  return kSource / folder;
}

class DocsExamples : public ::testing::TestWithParam<Example> {
 protected:
  void SetUp() override { RegisterGameTypes(); }

  // A scenario passes twice in a row, so a save file beside it cannot make
  // it pass only once; it runs in a folder of its own, which goes with the test.
  void PlayScenario(const Example& e) {
    const fs::path file = folder.Write("example.yaml", e.text);
    for (int run = 1; run <= 2; ++run) {
      std::ostringstream out;
      const auto outcome = ScenarioRunner(ContentFolder(e.text), out, false, out).RunFile(file);
      EXPECT_EQ(outcome, ScenarioRunner::Outcome::kPassed) << "run " << run << ":\n" << out.str();
    }
  }

  // A scene loads into a content folder of its own, next to the game's templates.
  void LoadScene(const Example& e) {
    folder.Write("content/build.yaml", "scenes: [Example]\n");
    folder.Write("content/scenes/Example.yaml", e.text);
    fs::create_directory_symlink(kSource / "content" / "templates",
                                 folder.path() / "content" / "templates");
    Host host(HostOptions{.contentDir = folder.path() / "content", .echoLog = false});
    std::vector<LoadError> errors;
    EXPECT_TRUE(host.scenes().LoadSceneNow("Example", &errors)) << JoinErrors(errors);
  }

  TempFolder folder;
};

TEST_P(DocsExamples, RunAsWritten) {
  const Example& e = GetParam();
  SCOPED_TRACE("docs/" + e.page + ":" + std::to_string(e.line));
  std::vector<LoadError> errors;
  const auto root = ParseYaml(e.text, e.page, errors);
  ASSERT_TRUE(root) << JoinErrors(errors);
  const YamlNode& doc = *root;
  if (doc.IsMap() && doc["steps"]) return PlayScenario(e);
  if (doc.IsMap() && doc["objects"]) return LoadScene(e);
  ADD_FAILURE() << "neither a scenario (steps:) nor a scene (objects:): mark it ```yaml fragment";
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsExamples, ::testing::ValuesIn(YamlExamples()),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           std::string page = info.param.page.substr(0, info.param.page.find('.'));
                           return page + "_line_" + std::to_string(info.param.line);
                         });

}  // namespace
}  // namespace ds::testing
