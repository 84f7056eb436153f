#include "platform/engine/template_library.h"

#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/object_builder.h"
#include "platform/engine/scene_file.h"

namespace ds {

bool IsSafeTemplateName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char ch : part) {
      bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                ch == '_' || ch == '-' || ch == '.' || ch == ' ';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

const ObjectTemplate* TemplateLibrary::Find(std::string_view name, std::vector<LoadError>& errors) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
  if (auto it = failures_.find(name); it != failures_.end()) {
    errors.insert(errors.end(), it->second.begin(), it->second.end());
    return nullptr;
  }
  std::vector<LoadError> found;
  if (!IsSafeTemplateName(name)) {
    LoadError e;
    e.file = (folder_ / "templates").string();
    e.message = "'" + std::string(name) + "' is not a template name";
    found.push_back(e);
  } else {
    auto t = std::make_unique<ObjectTemplate>();
    t->name = std::string(name);
    t->file = folder_ / "templates" / (std::string(name) + ".yaml");
    if (auto root = ReadYamlFile(t->file, found)) {
      const YamlNode& doc = *root;
      YamlNode object = doc.IsMap() ? doc["object"] : YamlNode();
      DecodeContext ctx(t->file.string(), found, this);
      ctx.world = &world_;
      if (!object || !root->IsMap() || root->size() != 1) {
        ctx.Expected(*root, "a mapping with one key, object");
      } else {
        // Stored first so that a template may name itself (a respawner).
        t->object = object;
        ObjectTemplate* stored = t.get();
        templates_.emplace(std::string(name), std::move(t));
        std::vector<std::unique_ptr<GameObject>> roots;
        if (auto built = BuildObject(world_, object, ctx, nullptr))
          roots.push_back(std::move(built));
        ctx.RunDeferred(TreeResolver(roots));
        if (found.empty()) {
          stored->valid = true;
          return stored;
        }
        templates_.erase(std::string(name));
      }
    }
  }
  errors.insert(errors.end(), found.begin(), found.end());
  failures_.emplace(std::string(name), std::move(found));
  return nullptr;
}

GameObject* TemplateLibrary::Instantiate(const TemplateRef& ref, glm::vec3 position,
                                         glm::quat rotation, GameObject* parent) {
  if (!ref) {
    world_.host().log().Write("Cannot copy template '" + ref.name + "': it is not set");
    return nullptr;
  }
  return Build(*ref.target, position, rotation, parent);
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, glm::vec3 position,
                                         glm::quat rotation, GameObject* parent) {
  std::vector<LoadError> errors;
  const ObjectTemplate* t = Find(name, errors);
  if (!t) {
    world_.host().log().Write("Cannot copy template '" + std::string(name) +
                              "': " + (errors.empty() ? "not found" : errors.front().ToString()));
    return nullptr;
  }
  return Build(*t, position, rotation, parent);
}

GameObject* TemplateLibrary::Build(const ObjectTemplate& t, glm::vec3 position, glm::quat rotation,
                                   GameObject* parent) {
  std::vector<LoadError> errors;
  DecodeContext ctx(t.file.string(), errors, this);
  ctx.world = &world_;
  std::vector<std::unique_ptr<GameObject>> roots;
  if (auto built = BuildObject(world_, t.object, ctx, nullptr)) roots.push_back(std::move(built));
  ctx.RunDeferred(TreeResolver(roots));
  if (!errors.empty() || roots.empty()) {
    world_.host().log().Write("Cannot copy template '" + t.name + "': " + JoinErrors(errors));
    return nullptr;
  }
  GameObject* copy = roots.front().get();
  // The copy is placed in world space, also under a parent.
  if (parent) {
    position = parent->transform().InverseTransformPoint(position);
    rotation = glm::inverse(parent->transform().rotation()) * rotation;
  }
  copy->transform().SetLocalPosition(position);
  copy->transform().SetLocalRotation(rotation);
  world_.AttachRoots(std::move(roots), parent);
  return LifeTable::Get().IsAlive(copy->handle()) ? copy : nullptr;
}

void Codec<TemplateRef>::Decode(const YamlNode& n, TemplateRef& out, DecodeContext& ctx) {
  out = TemplateRef();
  if (n.IsNull()) return;
  if (!n.IsScalar()) return ctx.Expected(n, Name());
  out.name = n.Scalar();
  if (!ctx.templates()) return ctx.Error(n, "no templates can be loaded here");
  std::vector<LoadError> errors;
  out.target = ctx.templates()->Find(out.name, errors);
  if (!out.target) {
    ctx.Error(n, "template '" + out.name + "' cannot be loaded" +
                     (errors.empty() ? "" : ": " + errors.front().ToString()));
  }
}

YamlNode Codec<TemplateRef>::Encode(const TemplateRef& ref) {
  return ref.name.empty() ? YamlNode::Null() : YamlNode::Scalar(ref.name);
}

}  // namespace ds
