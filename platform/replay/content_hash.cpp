#include "platform/replay/content_hash.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/replay/hasher.h"

namespace ds {

namespace {

namespace fs = std::filesystem;

bool IsSaveFile(const fs::path& file) {
  const std::string name = file.filename().string();
  return file.extension() == ".db" || name.find(".db-") != std::string::npos;
}

// Relative paths in the generic form, so the order does not hang on the
// directory listing's.
std::vector<std::string> ContentFiles(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || IsSaveFile(it->path())) continue;
    files.push_back(it->path().lexically_relative(folder).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::string ContentHash::Of(const fs::path& folder) {
  Hasher hasher;
  for (const std::string& relative : ContentFiles(folder)) {
    // A file that cannot be read hashes as empty: other content, not a crash.
    std::ifstream in(folder / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    hasher.AddText(relative);
    hasher.AddText(bytes.str());
  }
  return hasher.Hex();
}

}  // namespace ds
