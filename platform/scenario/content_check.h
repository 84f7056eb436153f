#pragma once

#include <filesystem>
#include <vector>

#include "platform/engine/load_error.h"

namespace ds {

// The level designer's check of a content folder: loads the build list,
// every scene on it and every template under templates/, and collects every
// problem with its file, line and column.
class ContentCheck {
 public:
  explicit ContentCheck(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

  std::vector<LoadError> Run();
  int scenesChecked() const { return scenes_; }
  int templatesChecked() const { return templates_; }

 private:
  std::vector<std::string> TemplateNames() const;

  std::filesystem::path contentDir_;
  int scenes_ = 0;
  int templates_ = 0;
};

}  // namespace ds
