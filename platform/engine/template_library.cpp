/*
 * Loads object templates by name, proves that each can be built, and places copies of them in the
 * world. Find starts a check pass: Check builds a throwaway copy, templates named inside it join
 * the same pass through Refer, and Settle passes failures back along those names and marks the
 * rest valid. Both outcomes are kept, so a later request does not read the file again. Build
 * decodes each copy afresh from the stored YAML node and attaches it. checking_ and checkingIndex_
 * are filled just while a pass runs.
 */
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
    // Dots are allowed characters, so the special folder names need their own test: 'foes/v1.2'
    // passes, while 'foes//v1' and '../v1' do not.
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
  if (auto it = templates_.find(name); it != templates_.end() && it->second->valid) {
    return it->second.get();
  }
  // Asking again for a failed template repeats its stored errors.
  if (auto it = failures_.find(name); it != failures_.end()) {
    errors.insert(errors.end(), it->second.begin(), it->second.end());
    return nullptr;
  }
  if (!checking_.empty()) {
    // Asked from inside a check other than through Refer: it joins the
    // check, but its outcome cannot be known yet.
    if (!checkingIndex_.contains(name)) Queue(name);
    return nullptr;
  }
  Queue(name);
  // Checking a template may queue the templates it names.
  for (std::size_t i = 0; i < checking_.size(); ++i) {
    current_ = i;
    Check(checking_[i]);
  }
  Settle();
  // The pass must be cleared before asking again, or Find would take the mid-check branch above
  // and return null. By now the name is either valid or among the failures, so the second call
  // returns at once.
  checking_.clear();
  checkingIndex_.clear();
  return Find(name, errors);
}

const ObjectTemplate* TemplateLibrary::Refer(std::string_view name, const YamlNode& at,
                                             DecodeContext& ctx) {
  // During a pass, a template still being checked is handed out unproven, and the place that names
  // it is noted for Settle. Say template 0 names a new one: it is queued at 1, and
  // checking_[1].namedBy gets 0 with that place. A template naming itself is not noted, as its own
  // errors already fail it. Names with a known outcome go to Find below.
  if (!checking_.empty() && !failures_.contains(name)) {
    auto known = templates_.find(name);
    if (known == templates_.end() || !known->second->valid) {
      auto it = checkingIndex_.find(name);
      std::size_t i = it != checkingIndex_.end() ? it->second : Queue(name);
      if (i != current_) checking_[i].namedBy.emplace_back(current_, ctx.Place(at));
      return checking_[i].t;
    }
  }
  std::vector<LoadError> errors;
  const ObjectTemplate* t = Find(name, errors);
  if (!t) {
    ctx.Error(at, "template '" + std::string(name) + "' cannot be loaded" +
                      (errors.empty() ? "" : ": " + errors.front().ToString()));
  }
  return t;
}

std::size_t TemplateLibrary::Queue(std::string_view name) {
  auto t = std::make_unique<ObjectTemplate>();
  t->name = std::string(name);
  // Stored at once, so that a template may name itself (a respawner).
  ObjectTemplate* stored = t.get();
  // The name must not be stored yet: the map would keep its first entry, and the pointer put in
  // checking_ would refer to a freed object.
  templates_.emplace(std::string(name), std::move(t));
  checking_.emplace_back().t = stored;
  checkingIndex_.emplace(std::string(name), checking_.size() - 1);
  return checking_.size() - 1;
}

void TemplateLibrary::Check(Checking& c) {
  ObjectTemplate& t = *c.t;
  if (!IsSafeTemplateName(t.name)) {
    LoadError e;
    e.file = (folder_ / "templates").string();
    e.message = "'" + t.name + "' is not a template name";
    c.errors.push_back(std::move(e));
    return;
  }
  t.file = folder_ / "templates" / (t.name + ".yaml");
  auto root = ReadYamlFile(t.file, c.errors);
  if (!root) return;
  DecodeContext ctx(t.file.string(), c.errors, this);
  ctx.world = &world_;
  const YamlNode& doc = *root;
  YamlNode object = doc.IsMap() ? doc["object"] : YamlNode();
  if (!object || doc.size() != 1) return ctx.Expected(doc, "a mapping with one key, object");
  t.object = object;
  std::vector<std::unique_ptr<GameObject>> roots;
  // Built to gather errors and the names of other templates; this copy is never attached and goes
  // away on return.
  if (auto built = BuildObject(world_, object, ctx, nullptr)) roots.push_back(std::move(built));
  ctx.RunDeferred(TreeResolver(roots));
}

void TemplateLibrary::Settle() {
  // A failure travels back along the names to every template that reaches
  // it, each carrying the same reason, so reasons stay short however long
  // the chain.
  std::vector<std::size_t> failing;
  for (std::size_t i = 0; i < checking_.size(); ++i) {
    Checking& c = checking_[i];
    if (c.errors.empty()) continue;
    c.failed = c.ownFault = true;
    c.cause = c.errors.front().ToString();
    failing.push_back(i);
  }
  while (!failing.empty()) {
    const Checking& f = checking_[failing.back()];
    failing.pop_back();
    // Every referrer gets an error but joins the work list just the first time it fails, so
    // circles of names come to an end. If a names b, b names c and c is broken, b's cause becomes
    // its own error about c, place included; a then takes over b's cause unchanged.
    for (const auto& [by, place] : f.namedBy) {
      Checking& referrer = checking_[by];
      LoadError e = place;
      e.message = "template '" + f.t->name + "' cannot be loaded: " + f.cause;
      referrer.errors.push_back(std::move(e));
      if (referrer.failed) continue;
      referrer.failed = true;
      // The link that names a faulty template says where the fault is
      // named; the links before it pass that on.
      referrer.cause = f.ownFault ? referrer.errors.back().ToString() : f.cause;
      failing.push_back(by);
    }
  }
  for (Checking& c : checking_) {
    if (!c.failed) {
      c.t->valid = true;
      continue;
    }
    // Copied because erasing the template destroys the string it came from.
    const std::string name = c.t->name;
    failures_.emplace(name, std::move(c.errors));
    templates_.erase(name);
  }
}

GameObject* TemplateLibrary::Instantiate(const TemplateRef& ref, glm::vec3 position,
                                         glm::quat rotation, GameObject* parent) {
  if (!ref) {
    world_.host().log().Write("Cannot copy template '" + ref.name + "': it is not set");
    return nullptr;
  }
  const Placement placement{position, rotation, parent};
  return Build(*ref.target, &placement);
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, glm::vec3 position,
                                         glm::quat rotation, GameObject* parent) {
  const Placement placement{position, rotation, parent};
  const ObjectTemplate* t = FindToCopy(name);
  return t ? Build(*t, &placement) : nullptr;
}

GameObject* TemplateLibrary::Instantiate(std::string_view name) {
  const ObjectTemplate* t = FindToCopy(name);
  return t ? Build(*t, nullptr) : nullptr;
}

const ObjectTemplate* TemplateLibrary::FindToCopy(std::string_view name) {
  std::vector<LoadError> errors;
  const ObjectTemplate* t = Find(name, errors);
  if (!t) {
    // The list is empty when the name was asked for during a check, as Find then gives no reason.
    world_.host().log().Write("Cannot copy template '" + std::string(name) +
                              "': " + (errors.empty() ? "not found" : errors.front().ToString()));
  }
  return t;
}

std::unique_ptr<GameObject> TemplateLibrary::BuildDetached(const ObjectTemplate& t,
                                                           GameObject* parent,
                                                           std::vector<LoadError>& errors) {
  DecodeContext ctx(t.file.string(), errors, this);
  ctx.world = &world_;
  std::vector<std::unique_ptr<GameObject>> roots;
  if (auto built = BuildObject(world_, t.object, ctx, parent)) roots.push_back(std::move(built));
  ctx.RunDeferred(TreeResolver(roots));
  // The list must be empty on entry, since any error in it discards the copy, even one not from
  // this build.
  if (!errors.empty() || roots.empty()) return nullptr;
  return std::move(roots.front());
}

GameObject* TemplateLibrary::Build(const ObjectTemplate& t, const Placement* placement) {
  std::vector<LoadError> errors;
  std::vector<std::unique_ptr<GameObject>> roots;
  if (auto built = BuildDetached(t, nullptr, errors)) roots.push_back(std::move(built));
  if (roots.empty()) {
    world_.host().log().Write("Cannot copy template '" + t.name + "': " + JoinErrors(errors));
    return nullptr;
  }
  GameObject* copy = roots.front().get();
  GameObject* parent = placement ? placement->parent : nullptr;
  if (placement) {
    // The copy is placed in world space, also under a parent.
    glm::vec3 position = placement->position;
    glm::quat rotation = placement->rotation;
    if (parent) {
      // The copy has no parent yet, so its local values are worked out against the future one:
      // with an unrotated, unscaled parent at x = 10, a copy wanted at x = 12 gets local x = 2.
      position = parent->transform().InverseTransformPoint(position);
      rotation = glm::inverse(parent->transform().rotation()) * rotation;
    }
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
  }
  world_.AttachRoots(std::move(roots), parent);
  return LifeTable::Get().IsAlive(copy->handle()) ? copy : nullptr;
}

void Codec<TemplateRef>::Decode(const YamlNode& n, TemplateRef& out, DecodeContext& ctx) {
  // Cleared first so that a null node means no template rather than the old value. Further down,
  // the name is kept even when its target cannot be loaded.
  out = TemplateRef();
  if (n.IsNull()) return;
  if (!n.IsScalar()) return ctx.Expected(n, Name());
  out.name = n.Scalar();
  if (!ctx.templates()) return ctx.Error(n, "no templates can be loaded here");
  out.target = ctx.templates()->Refer(out.name, n, ctx);
}

YamlNode Codec<TemplateRef>::Encode(const TemplateRef& ref) {
  // An unset reference is written as null, which Decode reads back as unset; the target is not
  // written, as Decode finds it again from the name.
  return ref.name.empty() ? YamlNode::Null() : YamlNode::Scalar(ref.name);
}

}  // namespace ds
