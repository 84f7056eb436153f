#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/load_error.h"
#include "platform/engine/sequence.h"
#include "platform/engine/template_library.h"

namespace ds {

class GameObject;
class Host;

// A background scene load. Its progress stops at 0.9 until activation is
// allowed; the switch then happens at the end of that frame.
class SceneLoad : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }
  bool allowSceneActivation = true;
  // Why the load failed; empty while it goes well.
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  bool done_ = false;
  bool prepared_ = false;
  float progress_ = 0.0f;
  std::string error_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Scenes by name and build index, read from <content>/scenes/<name>.yaml and
// the build list <content>/build.yaml. A scene is checked whole before any
// of its callbacks runs; a scene that fails to load changes nothing.
class SceneManager {
 public:
  SceneManager(Host& host, std::filesystem::path contentDir);
  ~SceneManager();

  const std::filesystem::path& contentDir() const { return contentDir_; }
  TemplateLibrary& templates() { return templates_; }

  // Switches at the end of the current frame. The scene is checked now: on
  // errors they are logged, added to `errors`, and the current scene stays.
  bool LoadScene(std::string_view name, std::vector<LoadError>* errors = nullptr);
  bool LoadScene(int buildIndex, std::vector<LoadError>* errors = nullptr);
  // Switches at once (start-up, tests, the scenario runner). A switch the
  // replaced scene asked for is dropped; one the new scene asks for comes.
  bool LoadSceneNow(std::string_view name, std::vector<LoadError>* errors = nullptr);
  bool LoadSceneNow(int buildIndex, std::vector<LoadError>* errors = nullptr);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  // The latest background load (running or ended), or null before the first.
  const std::shared_ptr<SceneLoad>& backgroundLoad() const { return async_; }

  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return BuildIndexOf(activeName_); }
  int BuildIndexOf(std::string_view name) const;
  std::optional<std::string> SceneNameAt(int buildIndex, std::vector<LoadError>* errors = nullptr);
  const std::vector<std::string>& buildList();

  // Called by the host at the end of every frame.
  void EndOfFrame();

 private:
  struct Prepared {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
  };
  std::optional<Prepared> Prepare(std::string_view name, std::vector<LoadError>& errors);
  void Switch(std::string name, std::vector<std::unique_ptr<GameObject>> roots);
  void LogErrors(const std::vector<LoadError>& errors);
  // Logs a refused load and adds its errors to the caller's list.
  bool Refuse(const std::vector<LoadError>& errors, std::vector<LoadError>* errorsOut);
  void ReadBuildList(std::vector<LoadError>& errors);

  Host& host_;
  std::filesystem::path contentDir_;
  TemplateLibrary templates_;
  std::string activeName_;
  std::optional<Prepared> pending_;
  std::shared_ptr<SceneLoad> async_;
  std::optional<std::vector<std::string>> buildList_;
};

}  // namespace ds
