#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include "platform/engine/yaml_node.h"

#include "platform/engine/codec.h"
#include "platform/engine/load_error.h"

namespace ds {

class GameObject;
class World;

// An object template: a tree of objects with components and field values,
// kept as checked text and built anew for every copy, so references inside a
// copy point into that copy.
struct ObjectTemplate {
  std::string name;
  std::filesystem::path file;
  YamlNode object;
  bool valid = false;
};

// A field that names an object template ("PrefebObj: Pickup").
struct TemplateRef {
  std::string name;
  const ObjectTemplate* target = nullptr;
  explicit operator bool() const { return target && target->valid; }
};

// Template names are paths under templates/ made of letters, digits, '_',
// '-', '.', ' ' and '/' between parts; anything that could leave the folder
// is refused.
bool IsSafeTemplateName(std::string_view name);

// Loads templates from <content>/templates/<name>.yaml on first use and
// checks each once, before its first copy.
//
// A template that names other templates is checked together with all it
// reaches, one after the other rather than one inside the other, so a chain
// of any length costs no native stack. A template may name itself or one
// that names it back (a respawner); it fails when any template it reaches
// fails, with the fault and the place that names the faulty template as the
// reason.
class TemplateLibrary {
 public:
  TemplateLibrary(World& world, std::filesystem::path folder)
      : world_(world), folder_(std::move(folder)) {}

  // The checked template, or nullptr with the reasons in `errors`.
  const ObjectTemplate* Find(std::string_view name, std::vector<LoadError>& errors);

  // The template a field of a file being decoded names, or nullptr with the
  // error added to `ctx` at `at`. While templates are being checked, one not
  // yet checked joins the check and its outcome comes when the check ends.
  const ObjectTemplate* Refer(std::string_view name, const YamlNode& at, DecodeContext& ctx);

  // A copy in the world (its lifecycle runs at once, as for any new object).
  // Logs and returns nullptr when the template is missing or broken.
  // A copy not yet in the world, under `parent` (or a root), its own
  // references resolved inside it; nullptr with the reasons in `errors`.
  std::unique_ptr<GameObject> BuildDetached(const ObjectTemplate& t, GameObject* parent,
                                            std::vector<LoadError>& errors);

  GameObject* Instantiate(const TemplateRef& ref, glm::vec3 position, glm::quat rotation,
                          GameObject* parent = nullptr);
  GameObject* Instantiate(std::string_view name, glm::vec3 position, glm::quat rotation,
                          GameObject* parent = nullptr);
  // A copy at the scene root where the template itself places it (its own
  // position and rotation).
  GameObject* Instantiate(std::string_view name);

 private:
  // A template of the running check: its problems, and the places in the
  // templates of the check that name it (they fail if it fails).
  struct Checking {
    ObjectTemplate* t = nullptr;
    std::vector<LoadError> errors;
    std::vector<std::pair<std::size_t, LoadError>> namedBy;
    std::string cause;      // why it fails, for the templates that name it
    bool ownFault = false;  // a problem in its own file
    bool failed = false;
  };

  struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    GameObject* parent;
  };
  // Places the copy as asked, or leaves it where the template puts it.
  GameObject* Build(const ObjectTemplate& t, const Placement* placement);
  // The checked template, or nullptr after a log line saying why.
  const ObjectTemplate* FindToCopy(std::string_view name);
  std::size_t Queue(std::string_view name);
  void Check(Checking& c);
  void Settle();

  World& world_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates_;
  std::map<std::string, std::vector<LoadError>, std::less<>> failures_;
  // The running check (a deque: entries stay put while it grows).
  std::deque<Checking> checking_;
  std::map<std::string, std::size_t, std::less<>> checkingIndex_;
  std::size_t current_ = 0;  // the entry whose file is being decoded
};

template <>
struct Codec<TemplateRef> {
  static std::string Name() { return "object template name"; }
  static void Decode(const YamlNode& n, TemplateRef& out, DecodeContext& ctx);
  static YamlNode Encode(const TemplateRef& ref);
};

}  // namespace ds
