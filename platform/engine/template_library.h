#pragma once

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
class TemplateLibrary {
 public:
  TemplateLibrary(World& world, std::filesystem::path folder)
      : world_(world), folder_(std::move(folder)) {}

  // The checked template, or nullptr with the reasons in `errors`.
  const ObjectTemplate* Find(std::string_view name, std::vector<LoadError>& errors);

  // A copy in the world (its lifecycle runs at once, as for any new object).
  // Logs and returns nullptr when the template is missing or broken.
  GameObject* Instantiate(const TemplateRef& ref, glm::vec3 position, glm::quat rotation,
                          GameObject* parent = nullptr);
  GameObject* Instantiate(std::string_view name, glm::vec3 position, glm::quat rotation,
                          GameObject* parent = nullptr);

 private:
  GameObject* Build(const ObjectTemplate& t, glm::vec3 position, glm::quat rotation,
                    GameObject* parent);

  World& world_;
  std::filesystem::path folder_;
  std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates_;
  std::map<std::string, std::vector<LoadError>, std::less<>> failures_;
};

template <>
struct Codec<TemplateRef> {
  static std::string Name() { return "object template name"; }
  static void Decode(const YamlNode& n, TemplateRef& out, DecodeContext& ctx);
  static YamlNode Encode(const TemplateRef& ref);
};

}  // namespace ds
