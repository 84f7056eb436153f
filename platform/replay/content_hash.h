#pragma once

#include <filesystem>
#include <string>

namespace ds {

// The hash a recording keeps of the content it was made on: every file under
// the folder, by relative path and bytes, in sorted order. Save files that
// runs leave beside their scenarios (*.db and its journals) are no content.
class ContentHash {
 public:
  // 16 hexadecimal digits; a folder that cannot be read hashes as far as it
  // can, so that a replay on it reports other content rather than failing.
  static std::string Of(const std::filesystem::path& folder);
};

}  // namespace ds
