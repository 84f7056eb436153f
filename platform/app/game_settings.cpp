/*
 * Reads settings/game.yaml into a GameSettings that is either wholly the file's or wholly the
 * defaults. ReadContent finds the file, and Read parses, decodes and checks it, reporting through
 * the caller's error list.
 */
#include "platform/app/game_settings.h"

#include "platform/engine/decode_context.h"
#include "platform/engine/scene_file.h"

namespace ds {

namespace {

bool IsWebAddress(std::string_view text) {
  return text.starts_with("http://") || text.starts_with("https://");
}

}  // namespace

GameSettings GameSettings::Read(const std::filesystem::path& file, std::vector<LoadError>& errors) {
  // The caller's list may already hold errors, so success is judged by whether it grew, not by
  // whether it is empty.
  const std::size_t before = errors.size();
  std::optional<YamlNode> root = ReadYamlFile(file, errors);
  if (!root) return {};
  GameSettings settings;
  if (root->IsNull()) return settings;  // an empty file keeps every default
  DecodeContext ctx(file.string(), errors);
  Codec<GameSettings>::Decode(*root, settings, ctx);
  // The address is checked only after a clean decode, and an empty one passes because it means no
  // lookup.
  if (errors.size() == before && !settings.locationLookup.empty() &&
      !IsWebAddress(settings.locationLookup)) {
    ctx.Expected((*root)["locationLookup"], "an http:// or https:// address");
  }
  return errors.size() == before ? settings : GameSettings{};
}

GameSettings GameSettings::ReadContent(const std::filesystem::path& content,
                                       std::vector<LoadError>& errors) {
  if (content.empty()) return {};
  const std::filesystem::path file = content / "settings" / "game.yaml";
  // With an error code, exists does not throw; a path that cannot be examined counts as absent and
  // gives the defaults without an error.
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) return {};
  return Read(file, errors);
}

}  // namespace ds
