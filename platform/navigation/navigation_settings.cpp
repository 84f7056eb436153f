/*
 * Reads navigation settings from YAML and checks their ranges. ReadContent finds the file in a
 * content folder and passes it to Read, which decodes over the defaults and returns the result
 * only if it added no errors.
 */
#include "platform/navigation/navigation_settings.h"

#include "platform/engine/decode_context.h"
#include "platform/engine/scene_file.h"

namespace ds {

namespace {

// Zero or negative sizes would make Recast divide by zero or build nothing.
void CheckPositive(const YamlNode& root, std::string_view key, float value, DecodeContext& ctx) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(value > 0.0f)) ctx.Expected(root[key], "a number above 0");
}

}  // namespace

NavigationSettings NavigationSettings::Read(const std::filesystem::path& file,
                                            std::vector<LoadError>& errors) {
  const std::size_t before = errors.size();
  std::optional<YamlNode> root = ReadYamlFile(file, errors);
  if (!root) return {};
  NavigationSettings settings;
  if (root->IsNull()) return settings;  // an empty file keeps every default
  DecodeContext ctx(file.string(), errors);
  Codec<NavigationSettings>::Decode(*root, settings, ctx);
  // The caller's list may already hold errors, so only growth since `before` counts. Ranges are
  // checked only after a clean decode.
  if (errors.size() == before) {
    CheckPositive(*root, "agentRadius", settings.agentRadius, ctx);
    CheckPositive(*root, "agentHeight", settings.agentHeight, ctx);
    CheckPositive(*root, "cellSize", settings.cellSize, ctx);
    CheckPositive(*root, "cellHeight", settings.cellHeight, ctx);
    if (settings.agentMaxClimb < 0.0f) ctx.Expected((*root)["agentMaxClimb"], "0 or more");
    if (!(settings.agentMaxSlope > 0.0f && settings.agentMaxSlope < 90.0f)) {
      ctx.Expected((*root)["agentMaxSlope"], "an angle between 0 and 90 degrees");
    }
  }
  return errors.size() == before ? settings : NavigationSettings{};
}

NavigationSettings NavigationSettings::ReadContent(const std::filesystem::path& content,
                                                   std::vector<LoadError>& errors) {
  if (content.empty()) return {};
  const std::filesystem::path file = content / "settings" / "navigation.yaml";
  std::error_code ignored;
  // The error_code overload does not throw; a path that cannot be examined counts as missing and
  // gives the defaults.
  if (!std::filesystem::exists(file, ignored)) return {};
  return Read(file, errors);
}

}  // namespace ds
