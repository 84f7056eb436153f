/*
 * Reads the rendering settings from YAML over a set of built-in defaults. LoadRenderSettings
 * parses the file and passes each entry to a SettingsReader, which writes to the setting only when
 * the value is well formed and otherwise adds a LoadError. Loading therefore goes on past a bad
 * entry, and the caller gets usable settings along with the list of what went wrong.
 */
#include "platform/render/gl/render_settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine/yaml_parser.h"

namespace ds {

namespace {

class SettingsReader {
 public:
  SettingsReader(std::string file, std::vector<LoadError>& errors)
      : file_(std::move(file)), errors_(errors) {}

  void Number(const YamlNode& node, std::string_view field, float& out) {
    // A missing entry is no error; out keeps the value it came with.
    if (!node) return;
    const std::string& text = node.Scalar();
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "40m" parses as 40 but stops before the m, so it is
    // refused.
    if (!node.IsScalar() || ec != std::errc() || end != text.data() + text.size()) {
      Fail(node, field, "expected a number");
      return;
    }
    out = value;
  }

  void Colour(const YamlNode& node, std::string_view field, glm::vec3& out) {
    if (!node) return;
    if (!node.IsSequence() || node.size() != 3) {
      Fail(node, field, "expected three numbers [r, g, b]");
      return;
    }
    // Starting from the old colour lets one bad component keep its default: [0.5, x, 0.2] over
    // (0.8, 0.75, 0.65) gives (0.5, 0.75, 0.2) and one error.
    glm::vec3 value = out;
    for (int i = 0; i < 3; ++i) Number(node[i], field, value[i]);
    out = value;
  }

  void Fail(const YamlNode& node, std::string_view field, std::string message) {
    errors_.push_back(LoadError{.file = file_,
                                .line = node.Mark().line + 1,
                                .column = node.Mark().column + 1,
                                .objectPath = {},
                                .field = std::string(field),
                                .message = std::move(message)});
  }

 private:
  std::string file_;
  std::vector<LoadError>& errors_;
};

}  // namespace

const glm::vec3* RenderSettings::Material(std::string_view material) const {
  // The pointer leads into the map itself, so it holds only while the settings object and that
  // entry live.
  const auto found = palette.find(material);
  return found == palette.end() ? nullptr : &found->second;
}

RenderSettings LoadRenderSettings(const std::filesystem::path& file,
                                  std::vector<LoadError>& errors) {
  RenderSettings settings;
  std::ifstream in(file, std::ios::binary);
  if (!in) return settings;
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<YamlNode> root = ParseYaml(text.str(), file.string(), errors);
  if (!root || root->IsNull()) return settings;
  SettingsReader read(file.string(), errors);
  if (!root->IsMap()) {
    read.Fail(*root, "", "expected a mapping");
    return settings;
  }
  if (const YamlNode materials = (*root)["materials"]; materials) {
    if (!materials.IsMap()) read.Fail(materials, "materials", "expected a mapping of colours");
    for (const auto& [name, colour] :
         materials.IsMap() ? materials.entries() : std::vector<YamlNode::Entry>{}) {
      // Each entry starts from the built-in unknownMaterial, since the file's own value is read
      // after this loop. An entry with a bad colour is still stored under its name.
      glm::vec3 value = settings.unknownMaterial;
      read.Colour(colour, name.Scalar(), value);
      settings.palette[name.Scalar()] = value;
    }
  }
  read.Colour((*root)["unknownMaterial"], "unknownMaterial", settings.unknownMaterial);
  const YamlNode sun = (*root)["sun"];
  read.Colour(sun["direction"], "sun.direction", settings.sunDirection);
  read.Colour(sun["color"], "sun.color", settings.sunColor);
  read.Colour((*root)["ambient"], "ambient", settings.ambient);
  const YamlNode fog = (*root)["fog"];
  read.Colour(fog["color"], "fog.color", settings.fogColor);
  read.Number(fog["start"], "fog.start", settings.fogStart);
  read.Number(fog["end"], "fog.end", settings.fogEnd);
  read.Number((*root)["lightRange"], "lightRange", settings.lightRange);
  return settings;
}

}  // namespace ds
