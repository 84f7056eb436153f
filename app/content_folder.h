#pragma once

#include <filesystem>
#include <string>

namespace ds::cli {

// The content folder a command reads, and what chose it, so that messages
// can say why this folder and not another.
struct ContentChoice {
  std::filesystem::path folder;
  std::string origin;  // "--content", "$DUSTSTRIKE_CONTENT", "installed" or "source tree"
};

// Where the executable and its installed content sit, as the build fixed them.
struct ContentPlaces {
  std::filesystem::path executable;  // this program's own file
  std::filesystem::path installed;   // relative to the executable's folder
  std::filesystem::path sourceTree;  // absolute: the source tree's content/
};

// --content, else $DUSTSTRIKE_CONTENT, else a content folder beside the
// executable or in its installed data folder, else the source tree's.
ContentChoice ChooseContent(const std::string& option, const char* environment,
                            const ContentPlaces& places);

// "'DIR'" with " (from $DUSTSTRIKE_CONTENT)" when the variable chose it.
std::string Describe(const ContentChoice& choice);

}  // namespace ds::cli
