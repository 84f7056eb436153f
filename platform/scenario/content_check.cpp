#include "platform/scenario/content_check.h"

#include <algorithm>

#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"

namespace ds {

std::vector<LoadError> ContentCheck::Run() {
  std::vector<LoadError> errors;
  Host host(HostOptions{.seed = 1, .contentDir = contentDir_, .echoLog = false});
  SceneManager& scenes = host.scenes();
  // Asking for the first scene reads the build list with its problems; an
  // empty list is a problem too.
  scenes.SceneNameAt(0, &errors);
  for (const std::string& name : scenes.buildList()) {
    ++scenes_;
    std::vector<LoadError> sceneErrors;  // LoadSceneNow replaces what the vector held
    scenes.LoadSceneNow(name, &sceneErrors);
    errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
  }
  for (const std::string& name : TemplateNames()) {
    ++templates_;
    scenes.templates().Find(name, errors);
  }
  return errors;
}

std::vector<std::string> ContentCheck::TemplateNames() const {
  std::vector<std::string> names;
  const std::filesystem::path folder = contentDir_ / "templates";
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    if (!it->is_regular_file() || file.extension() != ".yaml") continue;
    std::filesystem::path name = file.lexically_relative(folder);
    name.replace_extension();
    names.push_back(name.generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace ds
