/*
 * Reads the manifest line by line into a map from clip name to file path, skipping lines it cannot
 * use instead of failing.
 */
#include "platform/audio/mixer/sound_manifest.h"

#include <fstream>

namespace ds {

std::optional<SoundManifest> SoundManifest::Read(const std::filesystem::path& folder) {
  std::ifstream in(folder / "sounds.manifest");
  if (!in) return std::nullopt;
  SoundManifest manifest;
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (line.empty() || line.front() == '#' || tab == std::string::npos) continue;
    const std::string name = line.substr(0, tab);
    // A file name only: the manifest never sends the mixer outside its folder.
    const std::filesystem::path file = std::filesystem::path(line.substr(tab + 1)).filename();
    if (file.empty()) continue;
    if (name == "*") {
      manifest.fallback = folder / file;
    } else {
      // A name listed twice keeps its first file, because emplace does not replace; a repeated
      // fallback line takes the last.
      manifest.files.emplace(name, folder / file);
    }
  }
  return manifest;
}

}  // namespace ds
