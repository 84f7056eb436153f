/*
 * Picks the content folder by fixed precedence and words the choice for messages; only the
 * installed candidates are tested for existence.
 */
#include "app/content_folder.h"

namespace ds::cli {

namespace fs = std::filesystem;

ContentChoice ChooseContent(const std::string& option, const char* environment,
                            const ContentPlaces& places) {
  if (!option.empty()) return {option, "--content"};
  if (environment && *environment) return {environment, "$DUSTSTRIKE_CONTENT"};
  std::error_code ec;
  const fs::path bin = places.executable.parent_path();
  // Normalizing folds the ".." parts: "/opt/bin" with "../share/x" becomes "/opt/share/x".
  for (const fs::path& candidate : {bin / "content", (bin / places.installed).lexically_normal()}) {
    // With an empty executable path the candidates would be relative to the working directory, so
    // they are passed over.
    if (!places.executable.empty() && fs::is_directory(candidate, ec)) {
      return {candidate, "installed"};
    }
  }
  return {places.sourceTree, "source tree"};
}

std::string Describe(const ContentChoice& choice) {
  std::string text = "'" + choice.folder.string() + "'";
  if (choice.origin == "$DUSTSTRIKE_CONTENT") text += " (from $DUSTSTRIKE_CONTENT)";
  return text;
}

}  // namespace ds::cli
