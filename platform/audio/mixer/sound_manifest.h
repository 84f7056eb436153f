#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace ds {

// The generated sounds' manifest: which file each clip name plays, and the
// fallback for a name with none. One line a clip, "name<TAB>file"; the name
// "*" is the fallback; lines starting with '#' are comments.
struct SoundManifest {
  std::map<std::string, std::filesystem::path, std::less<>> files;
  std::optional<std::filesystem::path> fallback;

  // Null when the folder has no manifest.
  static std::optional<SoundManifest> Read(const std::filesystem::path& folder);
};

}  // namespace ds
