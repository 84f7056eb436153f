// Every MeshRenderer in the shipped scenes and templates names a shape the
// renderer knows and a material of the palette: a typo would otherwise
// draw nothing, or draw in the unknown material, without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/yaml_parser.h"
#include "platform/render/gl/render_settings.h"

namespace ds::testing {
namespace {

namespace fs = std::filesystem;

// Walks the tree depth first through sequences and maps. `renderers` is a running count shared by
// the whole walk, so the caller can tell that there was something to check.
void CheckRenderers(const YamlNode& node, const RenderSettings& settings, const std::string& file,
                    int& renderers) {
  // The empty name passes as well, since a renderer may leave its shape to the object's collider,
  // as the wall in the draw list tests does.
  static const std::set<std::string, std::less<>> kShapes = {
      "", "box", "sphere", "cylinder", "plane", "capsule", "bones"};
  if (node.IsSequence()) {
    for (const YamlNode& item : node.items()) CheckRenderers(item, settings, file, renderers);
    return;
  }
  if (!node.IsMap()) return;
  for (const auto& [key, value] : node.entries()) {
    if (key.Scalar() == "MeshRenderer" && value.IsMap()) {
      ++renderers;
      // Marks count lines from zero, so one is added to give the line an editor shows.
      const std::string where = file + ":" + std::to_string(value.Mark().line + 1);
      EXPECT_TRUE(kShapes.contains(value["shape"].Scalar())) << where << " shape";
      const std::string& material = value["material"].Scalar();
      // A renderer without a material is not looked up: it may take its colour from a group above
      // it, as the walls do.
      if (!material.empty()) {
        EXPECT_NE(settings.Material(material), nullptr) << where << " " << material;
      }
    }
    // The walk goes on below a MeshRenderer as well as beside it, so a nested one is counted at
    // whatever depth it stands.
    CheckRenderers(value, settings, file, renderers);
  }
}

TEST(ContentVisualsTest, EveryRendererNamesAKnownShapeAndMaterial) {
  std::vector<LoadError> errors;
  const fs::path content = DS_CONTENT_DIR;
  const RenderSettings settings =
      LoadRenderSettings(content / "settings" / "rendering.yaml", errors);
  int renderers = 0;
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
      if (entry.path().extension() != ".yaml") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::optional<YamlNode> root = ParseYaml(text.str(), entry.path().string(), errors);
      // A file that does not parse is skipped here, and the walk goes on, so one run can report
      // the faults of several files through `errors`.
      if (root) CheckRenderers(*root, settings, entry.path().filename().string(), renderers);
    }
  }
  EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
  // Without this the test would pass when the walk found no renderer at all.
  EXPECT_GT(renderers, 0);
}

}  // namespace
}  // namespace ds::testing
