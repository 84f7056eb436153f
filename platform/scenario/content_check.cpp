#include "platform/scenario/content_check.h"

#include <algorithm>
#include <set>

#include "platform/app/game_settings.h"
#include "platform/engine/host.h"
#include "platform/engine/scene_manager.h"
#include "platform/navigation/navigation_check.h"
#include "platform/navigation/navigation_settings.h"

namespace ds {

namespace {

// A broken template makes every scene that names it fail with a line that
// quotes the template's own problem; the designer needs that problem once.
bool Repeats(const LoadError& e, const std::vector<LoadError>& reported) {
  return std::any_of(reported.begin(), reported.end(), [&](const LoadError& r) {
    return e.message.find(r.ToString()) != std::string::npos;
  });
}

void AddOnce(std::vector<LoadError>& errors, std::set<std::string>& seen,
             const std::vector<LoadError>& found, const std::vector<LoadError>& quoted = {}) {
  for (const LoadError& e : found) {
    if (!Repeats(e, quoted) && seen.insert(e.ToString()).second) errors.push_back(e);
  }
}

std::vector<std::string> YamlNamesUnder(const std::filesystem::path& folder, bool recursive) {
  std::vector<std::string> names;
  std::error_code ec;
  auto add = [&](const std::filesystem::directory_entry& entry) {
    const std::filesystem::path& file = entry.path();
    if (!entry.is_regular_file() || file.extension() != ".yaml") return;
    std::filesystem::path name = file.lexically_relative(folder);
    name.replace_extension();
    names.push_back(name.generic_string());
  };
  if (recursive) {
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      add(*it);
    }
  } else {
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      add(*it);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<LoadError> ContentCheck::Run() {
  std::vector<LoadError> errors;
  std::set<std::string> seen;
  // The game's settings first: a bad one would change how the scenes play.
  GameSettings::ReadContent(contentDir_, errors);
  NavigationSettings::ReadContent(contentDir_, errors);
  Host host(HostOptions{.seed = 1, .contentDir = contentDir_, .echoLog = false});
  SceneManager& scenes = host.scenes();
  // Asking for the first scene reads the build list with its problems; an
  // empty list is a problem too.
  std::vector<LoadError> listErrors;
  scenes.SceneNameAt(0, &listErrors);
  AddOnce(errors, seen, listErrors);

  // Templates first, so that scenes naming a broken one do not repeat it;
  // the report still lists scenes before templates.
  std::vector<LoadError> templateErrors;
  for (const std::string& name : TemplateNames()) {
    ++templates_;
    scenes.templates().Find(name, templateErrors);
  }

  std::vector<std::string> names = scenes.buildList();
  for (const std::string& file : SceneFileNames()) {
    if (std::find(names.begin(), names.end(), file) != names.end()) continue;
    unlisted_.push_back(file);
    names.push_back(file);
  }
  for (const std::string& name : names) {
    ++scenes_;
    std::vector<LoadError> sceneErrors;  // LoadSceneNow replaces what the vector held
    const bool loaded = scenes.LoadSceneNow(name, &sceneErrors);
    AddOnce(errors, seen, sceneErrors, templateErrors);
    if (loaded) {
      const std::filesystem::path file = contentDir_ / "scenes" / (name + ".yaml");
      NavigationReport nav = CheckNavigation(host, file.string());
      navigation_.push_back(name + ": " + nav.summary);
      AddOnce(errors, seen, nav.problems);
    }
  }
  AddOnce(errors, seen, templateErrors);
  return errors;
}

std::vector<std::string> ContentCheck::SceneFileNames() const {
  return YamlNamesUnder(contentDir_ / "scenes", false);
}

std::vector<std::string> ContentCheck::TemplateNames() const {
  return YamlNamesUnder(contentDir_ / "templates", true);
}

}  // namespace ds
