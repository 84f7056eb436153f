/*
 * Replaces the running scene with one read from a YAML file, building the new one completely
 * before the old one is touched. Prepare turns a name into detached root objects or a list of
 * errors, and Switch unloads the old scene and attaches those roots. LoadSceneNow does both at
 * once, LoadScene prepares now and parks the result in pending_, and LoadSceneAsync just records
 * the name. EndOfFrame carries the last two through to the switch.
 */
#include "platform/engine/scene_manager.h"

#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/object_builder.h"
#include "platform/engine/scene_file.h"

namespace ds {

namespace {

// The template check comes first because it refuses an empty name, on which front() must not be
// called. 'caves/deep' and '.draft' would both pass as template names and are refused here.
bool IsSafeSceneName(std::string_view name) {
  // Scene names are file names inside scenes/: no folders, nothing hidden.
  return IsSafeTemplateName(name) && name.find('/') == std::string_view::npos &&
         name.front() != '.';
}

}  // namespace

SceneManager::SceneManager(Host& host, std::filesystem::path contentDir)
    : host_(host), contentDir_(std::move(contentDir)), templates_(host.world(), contentDir_) {}

SceneManager::~SceneManager() = default;

std::optional<SceneManager::Prepared> SceneManager::Prepare(std::string_view name,
                                                            std::vector<LoadError>& errors) {
  std::filesystem::path file = contentDir_ / "scenes" / (std::string(name) + ".yaml");
  if (!IsSafeSceneName(name)) {
    LoadError e;
    e.file = (contentDir_ / "scenes").string();
    e.message = "'" + std::string(name) + "' is not a scene name";
    errors.push_back(e);
    return std::nullopt;
  }
  // Success is judged by growth of the list, so entries it already held do not count against this
  // scene.
  std::size_t before = errors.size();
  auto root = ReadYamlFile(file, errors);
  if (!root) return std::nullopt;
  DecodeContext ctx(file.string(), errors, &templates_);
  ctx.placesTemplates = true;
  ctx.world = &host_.world();
  if (!root->IsMap()) {
    ctx.Expected(*root, "a mapping with the key objects");
    return std::nullopt;
  }
  for (const auto& entry : root->entries()) {
    if (!entry.first.IsScalar() || entry.first.Scalar() != "objects") {
      ctx.Error(entry.first,
                "unknown scene key " + DescribeNode(entry.first) + " (expected objects)");
    }
  }
  Prepared prepared{std::string(name), {}};
  const YamlNode& doc = *root;  // const: a lookup must not add the key
  if (YamlNode objects = doc["objects"]) {
    prepared.roots = BuildObjects(host_.world(), objects, ctx);
  }
  // Deferred steps wait until the whole tree stands, since they are given its roots. The error
  // count is compared after them so that their errors refuse the scene too.
  ctx.RunDeferred(TreeResolver(prepared.roots));
  if (errors.size() != before) return std::nullopt;
  return prepared;
}

// The request is announced before the check, so the observer also hears of scenes that are then
// refused. A refusal leaves an earlier pending switch in place, while a success replaces it: of
// two good requests in one frame, the later wins.
bool SceneManager::LoadScene(std::string_view name, std::vector<LoadError>* errorsOut) {
  if (HostObserver* observer = host_.outsideObserver()) {
    observer->SceneRequested(name, SceneRequest::kEndOfFrame);
  }
  std::vector<LoadError> errors;
  auto prepared = Prepare(name, errors);
  if (!prepared) return Refuse(errors, errorsOut);
  pending_ = std::move(prepared);
  return true;
}

bool SceneManager::LoadScene(int buildIndex, std::vector<LoadError>* errorsOut) {
  std::vector<LoadError> errors;
  auto name = SceneNameAt(buildIndex, &errors);
  if (!name) return Refuse(errors, errorsOut);
  return LoadScene(*name, errorsOut);
}

bool SceneManager::LoadSceneNow(int buildIndex, std::vector<LoadError>* errorsOut) {
  std::vector<LoadError> errors;
  auto name = SceneNameAt(buildIndex, &errors);
  if (!name) return Refuse(errors, errorsOut);
  return LoadSceneNow(*name, errorsOut);
}

bool SceneManager::LoadSceneNow(std::string_view name, std::vector<LoadError>* errorsOut) {
  if (HostObserver* observer = host_.outsideObserver()) {
    observer->SceneRequested(name, SceneRequest::kNow);
  }
  std::vector<LoadError> errors;
  auto prepared = Prepare(name, errors);
  if (!prepared) return Refuse(errors, errorsOut);
  // A switch the old scene asked for goes with it; one the new scene asks
  // for while it is created still comes.
  pending_.reset();
  Host::GameScope running(host_);  // the new scene's callbacks are the game's own
  Switch(std::move(prepared->name), std::move(prepared->roots));
  return true;
}

bool SceneManager::Refuse(const std::vector<LoadError>& errors, std::vector<LoadError>* errorsOut) {
  LogErrors(errors);
  if (errorsOut) errorsOut->insert(errorsOut->end(), errors.begin(), errors.end());
  return false;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (HostObserver* observer = host_.outsideObserver()) {
    observer->SceneRequested(name, SceneRequest::kBackground);
  }
  // An unfinished load is ended with an error so that code waiting on isDone() does not wait
  // forever. Its prepared objects are freed now, even if someone still holds the load.
  if (async_ && !async_->done_) {
    async_->done_ = true;
    async_->error_ = "replaced by the load of '" + std::string(name) + "'";
    async_->roots_.clear();
  }
  async_ = std::make_shared<SceneLoad>();
  async_->name_ = std::string(name);
  return async_;
}

// Gives -1 until the list has been read, which this const method cannot do; Switch reads it before
// the new scene is attached.
int SceneManager::BuildIndexOf(std::string_view name) const {
  if (!buildList_) return -1;
  for (std::size_t i = 0; i < buildList_->size(); ++i) {
    if ((*buildList_)[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> SceneManager::SceneNameAt(int buildIndex,
                                                     std::vector<LoadError>* errors) {
  std::vector<LoadError> local;
  if (!buildList_) ReadBuildList(errors ? *errors : local);
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_->size()) {
    LoadError e;
    e.file = (contentDir_ / "build.yaml").string();
    e.message = "no scene at build index " + std::to_string(buildIndex) + " (" +
                std::to_string(buildList_->size()) + " scenes in the build list)";
    (errors ? *errors : local).push_back(e);
    return std::nullopt;
  }
  return (*buildList_)[static_cast<std::size_t>(buildIndex)];
}

const std::vector<std::string>& SceneManager::buildList() {
  if (!buildList_) {
    std::vector<LoadError> errors;
    ReadBuildList(errors);
    LogErrors(errors);
  }
  return *buildList_;
}

void SceneManager::ReadBuildList(std::vector<LoadError>& errors) {
  // Set before reading, so a missing or broken file leaves the list empty rather than unset:
  // callers can dereference it, and the file is not tried again.
  buildList_.emplace();
  std::filesystem::path file = contentDir_ / "build.yaml";
  auto root = ReadYamlFile(file, errors);
  if (!root) return;
  DecodeContext ctx(file.string(), errors);
  const YamlNode& doc = *root;
  YamlNode scenes = doc.IsMap() ? doc["scenes"] : YamlNode();
  if (!scenes || !scenes.IsSequence() || root->size() != 1) {
    return ctx.Expected(*root, "a mapping with one key, scenes: a list of scene names");
  }
  for (const auto& scene : scenes.items()) {
    if (!scene.IsScalar() || !IsSafeSceneName(scene.Scalar())) {
      ctx.Expected(scene, "a scene name");
      // A bad entry takes no index: a list of a, a bad entry and b puts b at index 1.
      continue;
    }
    buildList_->push_back(scene.Scalar());
  }
}

void SceneManager::EndOfFrame() {
  if (async_ && !async_->done_) {
    SceneLoad& load = *async_;
    // Preparing and switching take separate calls, so a background load needs at least two frame
    // ends, and more while activation is withheld.
    if (!load.prepared_) {
      std::vector<LoadError> errors;
      if (auto prepared = Prepare(load.name_, errors)) {
        load.roots_ = std::move(prepared->roots);
        load.prepared_ = true;
        load.progress_ = 0.9f;
      } else {
        LogErrors(errors);
        load.done_ = true;
        load.error_ = errors.empty() ? "cannot load" : errors.front().ToString();
      }
    } else if (load.allowSceneActivation) {
      // Marked done before the switch, so a background load started by the new scene's callbacks
      // does not treat this one as replaced.
      load.progress_ = 1.0f;
      load.done_ = true;
      pending_.reset();
      Switch(load.name_, std::move(load.roots_));
      return;
    }
  }
  if (pending_) {
    Prepared next = std::move(*pending_);
    // Moving out leaves the optional filled, so it is cleared here; clearing it after the switch
    // would drop a request made by the new scene.
    pending_.reset();
    Switch(std::move(next.name), std::move(next.roots));
  }
}

void SceneManager::Switch(std::string name, std::vector<std::unique_ptr<GameObject>> roots) {
  host_.world().UnloadScene();
  // A pause belongs to the scene that took it: nothing is left to lift it.
  host_.clock().SetPauseHold(false);
  activeName_ = std::move(name);
  if (!buildList_) buildList();
  host_.world().AttachRoots(std::move(roots));
}

void SceneManager::LogErrors(const std::vector<LoadError>& errors) {
  for (const auto& e : errors) host_.log().Write("Scene load error: " + e.ToString());
}

}  // namespace ds
