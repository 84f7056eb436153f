/*
 * Reads a YAML file from disk under a size limit and passes its text to ParseYaml, turning each
 * failure on the way into a LoadError and an empty result.
 */
#include "platform/engine/scene_file.h"

#include <fstream>
#include <sstream>

namespace ds {

std::optional<YamlNode> ReadYamlFile(const std::filesystem::path& path,
                                     std::vector<LoadError>& errors, const YamlLimits& limits) {
  auto fail = [&](std::string message) {
    LoadError e;
    e.file = path.string();
    e.message = std::move(message);
    errors.push_back(std::move(e));
    return std::nullopt;
  };
  // With an error code, file_size reports a missing file here instead of throwing.
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail("cannot read the file: " + ec.message());
  // Checked before reading, so a huge file is never loaded into memory.
  if (size > limits.maxBytes) {
    return fail("file too large (" + std::to_string(size) + " bytes; at most " +
                std::to_string(limits.maxBytes) + ")");
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Also catches a failed open, which already sets the stream's fail state. An empty file marks
  // `text` as failed, not `in`, so it still reaches the parser.
  if (!in) return fail("cannot read the file");
  return ParseYaml(text.str(), path.string(), errors, limits);
}

}  // namespace ds
