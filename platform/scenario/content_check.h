#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/load_error.h"

namespace ds {

// The level designer's check of a content folder: loads the build list,
// every scene under scenes/ (on the build list or not) and every template
// under templates/, and collects every problem with its file, line and
// column, each once.
class ContentCheck {
 public:
  explicit ContentCheck(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  std::vector<LoadError> Run();
  int scenesChecked() const { return scenes_; }
  int templatesChecked() const { return templates_; }
  // Scene files the build list does not name, sorted: the game reaches them
  // by name only, never by build index.
  const std::vector<std::string>& unlistedScenes() const { return unlisted_; }
  // One line per scene that loaded: its navigation mesh, or why it has none.
  const std::vector<std::string>& navigationLines() const { return navigation_; }

 private:
  std::vector<std::string> SceneFileNames() const;
  std::vector<std::string> TemplateNames() const;

  std::filesystem::path contentDir_;
  int scenes_ = 0;
  int templates_ = 0;
  std::vector<std::string> unlisted_;
  std::vector<std::string> navigation_;
};

}  // namespace ds
