/*
 * Turns YAML object nodes into trees of detached GameObjects. BuildObjects walks the list and
 * BuildObject recurses through `children`; a node with a `template` key goes to PlaceTemplate
 * instead, and both paths share DecodeObjectKeys. Errors are recorded in the DecodeContext, whose
 * objectPath and field describe the object being decoded and are put back once it is done.
 * TreeResolver looks up slash-separated paths in such a set of trees.
 */
#include "platform/engine/object_builder.h"

#include <array>

#include "platform/engine/codec.h"
#include "platform/engine/template_library.h"
#include "platform/engine/world.h"

namespace ds {

// Writes the parts of a detached object that have no public setter because,
// on a live object, changing them must run callbacks.
struct DetachedTree {
  // Sets only the child's side of the link. The parent owns the child only after AddChild, so a
  // built child needs both.
  static void SetParent(GameObject& o, GameObject* parent) { o.parent_ = parent; }
  static void SetActiveSelf(GameObject& o, bool active) { o.activeSelf_ = active; }
  static void AddChild(GameObject& o, std::unique_ptr<GameObject> child) {
    o.children_.push_back(std::move(child));
  }
};

namespace {

// `template` is absent because BuildObject hands such nodes to PlaceTemplate before it checks
// keys. The error text there repeats this list by hand, so change both together.
constexpr std::array kObjectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                    "rotation", "scale", "components", "children"};
// A placed template takes its components and children from the template.
constexpr std::array kPlacementKeys = {"template", "name",     "tag",      "layer",
                                       "active",   "position", "rotation", "scale"};

template <std::size_t N>
bool IsOneOf(const std::string& key, const std::array<const char*, N>& keys) {
  for (const char* k : keys) {
    if (key == k) return true;
  }
  return false;
}

// `rest` is the path still to walk below `object`; empty means `object` itself is the match. With
// "B/C", each child named B is entered with "C", and each C below it with "". Siblings of the same
// name are all followed, which is how Resolve notices an ambiguous path.
void CollectMatches(GameObject& object, std::string_view rest, std::vector<GameObject*>& out) {
  if (rest.empty()) {
    out.push_back(&object);
    return;
  }
  std::size_t slash = rest.find('/');
  // Without a slash, `slash` is npos and substr yields the whole rest, so the last segment needs
  // no special case.
  std::string_view head = rest.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    GameObject& child = *object.child(i);
    if (child.name() == head) CollectMatches(child, tail, out);
  }
}

void DecodeComponent(GameObject& object, const YamlNode& entry, DecodeContext& ctx) {
  // "- Type" or "- Type: {field: value, ...}".
  YamlNode typeNode;
  YamlNode fields;
  // The type is the map's single key, so a map with two or more keys is rejected rather than one
  // being picked as the type.
  if (entry.IsMap() && entry.size() == 1) {
    typeNode = entry.entries().front().first;
    fields = entry.entries().front().second;
  } else if (entry.IsScalar()) {
    typeNode = entry;
  } else {
    return ctx.Expected(entry, "a component: 'Type' or 'Type: {fields}'");
  }
  if (!typeNode.IsScalar()) return ctx.Expected(typeNode, "a component type name");
  const TypeInfo* type = TypeRegistry::Global().Find(typeNode.Scalar());
  if (!type) {
    // Lets later checks know that a component is missing because of this error: the target check
    // deferred by a scene event's DecodeCall stays silent for an incomplete object.
    ctx.MarkIncomplete(object);
    return ctx.Error(typeNode, TypeRegistry::Global().UnknownType(typeNode.Scalar()));
  }

  auto component = type->create();
  // Taken before ownership moves to the world on the next line; the fields below are decoded
  // through this reference.
  Component& c = *component;
  object.world().Adopt(object, std::move(component), *type);
  // "- Type" leaves `fields` unset and "- Type:" makes it null; neither has fields to decode.
  if (!fields || fields.IsNull()) return;
  if (!fields.IsMap()) return ctx.Expected(fields, "the fields of " + std::string(type->name));

  // `enabled` gets a pass of its own, so it is applied before the other fields wherever it stands
  // in the map.
  for (const auto& field : fields.entries()) {
    if (field.first.IsScalar() && field.first.Scalar() == "enabled") {
      bool enabled = true;
      FieldScope scope(ctx, std::string(type->name) + ".enabled");
      Codec<bool>::Decode(field.second, enabled, ctx);
      c.SetEnabled(enabled);  // detached: no callback runs
    }
  }
  for (const auto& field : fields.entries()) {
    if (field.first.IsScalar() && field.first.Scalar() == "enabled") continue;
    if (!field.first.IsScalar()) {
      ctx.Expected(field.first, "a field name");
      // A bad field is skipped, not fatal, so one load reports the errors of the remaining fields
      // too.
      continue;
    }
    const FieldInfo* info = type->FindField(field.first.Scalar());
    if (!info) {
      ctx.Error(field.first,
                std::string(type->name) + " has no field '" + field.first.Scalar() + "'");
      continue;
    }
    FieldScope scope(ctx, std::string(type->name) + "." + field.first.Scalar());
    info->decode(type->self(&c), field.second, ctx);
  }
}

void DecodeTransform(GameObject& object, const YamlNode& node, DecodeContext& ctx) {
  // A key that is absent, or whose vector fails to decode, leaves that part of the transform as it
  // was. DecodeFloats writes three floats from &value.x on, which relies on x, y and z lying next
  // to each other in glm::vec3.
  auto read = [&](const char* key, auto apply) {
    if (YamlNode v = node[key]) {
      glm::vec3 value{0.0f};
      FieldScope scope(ctx, key);
      if (DecodeFloats(v, &value.x, 3, "vector [x, y, z]", ctx)) apply(value);
    }
  };
  read("position", [&](glm::vec3 v) { object.transform().SetLocalPosition(v); });
  read("rotation", [&](glm::vec3 v) { object.transform().SetLocalEulerAngles(v); });
  read("scale", [&](glm::vec3 v) { object.transform().SetLocalScale(v); });
}

// Tag, layer, active flag and transform: what a scene object and a placed
// template both may set.
void DecodeObjectKeys(GameObject& object, const YamlNode& node, DecodeContext& ctx) {
  // Keys are applied only when present, so a placed copy keeps its template's value for those the
  // entry leaves out.
  if (YamlNode tag = node["tag"]) {
    std::string value;
    FieldScope scope(ctx, "tag");
    Codec<std::string>::Decode(tag, value, ctx);
    object.SetTag(value);
  }
  if (YamlNode layer = node["layer"]) {
    int value = 0;
    FieldScope scope(ctx, "layer");
    Codec<int>::Decode(layer, value, ctx);
    if (value < 0 || value > 31) ctx.Expected(layer, "a layer from 0 to 31");
    object.SetLayer(value);
  }
  if (YamlNode active = node["active"]) {
    bool value = true;
    FieldScope scope(ctx, "active");
    Codec<bool>::Decode(active, value, ctx);
    DetachedTree::SetActiveSelf(object, value);
  }
  DecodeTransform(object, node, ctx);
}

// "- template: Enemy" in a scene: a copy of the template, built as a run-time
// copy is (its own references point into the copy), then named and placed by
// the entry. The scene's references may reach into it by its new name.
std::unique_ptr<GameObject> PlaceTemplate(const YamlNode& node, DecodeContext& ctx,
                                          GameObject* parent) {
  // Unknown keys, `components` and `children` among them, are recorded as errors, but the template
  // is still placed.
  for (const auto& entry : node.entries()) {
    if (!entry.first.IsScalar() || !IsOneOf(entry.first.Scalar(), kPlacementKeys)) {
      ctx.Error(entry.first, "unknown key " + DescribeNode(entry.first) +
                                 " of a placed template (expected template, name, tag, layer, "
                                 "active, position, rotation, scale)");
    }
  }
  const YamlNode templateNode = node["template"];
  if (!templateNode.IsScalar()) {
    ctx.Expected(templateNode, "a template name");
    return nullptr;
  }
  // Checked before the look-up, since the library pointer is used from here on.
  if (!ctx.placesTemplates || !ctx.templates()) {
    ctx.Error(templateNode,
              "only a scene can place a template; a template names another in a field");
    return nullptr;
  }
  std::vector<LoadError> reasons;
  const ObjectTemplate* t = ctx.templates()->Find(templateNode.Scalar(), reasons);
  if (!t) {
    // Only the first reason is quoted; an empty list reads as "not found".
    ctx.Error(templateNode, "template '" + templateNode.Scalar() + "' cannot be loaded: " +
                                (reasons.empty() ? "not found" : reasons.front().ToString()));
    return nullptr;
  }
  std::vector<LoadError> errors;
  // The copy learns its parent here, but the caller still owns it and has to add it to the
  // parent's children.
  std::unique_ptr<GameObject> copy = ctx.templates()->BuildDetached(*t, parent, errors);
  if (!copy) {
    ctx.Error(templateNode, "template '" + t->name + "' cannot be placed: " + JoinErrors(errors));
    return nullptr;
  }
  if (YamlNode name = node["name"]) {
    // A '/' would split the name in two when a path is resolved. After a bad name the copy keeps
    // the one it was built with and placing goes on.
    if (!name.IsScalar() || name.Scalar().empty() || name.Scalar().find('/') != std::string::npos) {
      ctx.Expected(name, "name: a non-empty object name without '/'");
    } else {
      copy->SetName(name.Scalar());
    }
  }
  const std::string outerPath = ctx.objectPath;
  // Set after renaming, so errors in the keys below carry the name the scene gave. Under parent
  // path "A", a copy renamed "B" reports as "A/B".
  ctx.objectPath = parent ? outerPath + "/" + copy->name() : copy->name();
  const std::string savedField = std::exchange(ctx.field, "");
  DecodeObjectKeys(*copy, node, ctx);
  ctx.objectPath = outerPath;
  ctx.field = savedField;
  return copy;
}

}  // namespace

// The first segment is looked up in the root index and the remainder is walked by CollectMatches.
// For "A/B", two children B under one root A give two matches, hence nullptr and a `why` that says
// "2 objects have it". On success `why` is left untouched.
GameObject* TreeResolver::Resolve(std::string_view path, std::string& why) const {
  std::vector<GameObject*> matches;
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  // Filled once and not refreshed: a root added or renamed after the first look-up is not found
  // under its new name.
  if (!indexed_) {
    for (const auto& root : roots_) rootsByName_.emplace(root->name(), root.get());
    indexed_ = true;
  }
  auto [first, last] = rootsByName_.equal_range(head);
  for (auto it = first; it != last; ++it) CollectMatches(*it->second, tail, matches);
  if (matches.size() == 1) return matches.front();
  why = matches.empty()
            ? "expected an object path, found '" + std::string(path) + "', which names no object"
            : "the path '" + std::string(path) +
                  "' is ambiguous: " + std::to_string(matches.size()) + " objects have it";
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>> BuildObjects(World& world, const YamlNode& list,
                                                      DecodeContext& ctx) {
  std::vector<std::unique_ptr<GameObject>> roots;
  if (!list.IsSequence()) {
    ctx.Expected(list, "a list of objects");
    return roots;
  }
  for (const auto& node : list.items()) {
    // A null result has already been reported, so it is dropped and the remaining objects are
    // still built, in list order.
    if (auto object = BuildObject(world, node, ctx, nullptr)) roots.push_back(std::move(object));
  }
  return roots;
}

// Returns null when the node is not a map, has no usable name or its template cannot be placed.
// Other errors are recorded and the object is returned anyway, so a non-null result does not mean
// the node was free of errors.
std::unique_ptr<GameObject> BuildObject(World& world, const YamlNode& node, DecodeContext& ctx,
                                        GameObject* parent) {
  if (!node.IsMap()) {
    ctx.Expected(node, "an object (a mapping with a name)");
    return nullptr;
  }
  if (node["template"]) return PlaceTemplate(node, ctx, parent);
  const YamlNode name = node["name"];
  std::string objectName;
  if (!name || !name.IsScalar() || name.Scalar().empty()) {
    ctx.Expected(name ? name : node, "name: a non-empty object name");
    return nullptr;
  }
  objectName = name.Scalar();
  const std::string outerPath = ctx.objectPath;
  // objectPath still holds the parent's path here, which makes the nested path grow by one segment
  // per level. The early returns above come before this change and so have nothing to restore.
  ctx.objectPath = parent ? outerPath + "/" + objectName : objectName;
  const std::string savedField = std::exchange(ctx.field, "");
  if (objectName.find('/') != std::string::npos) ctx.Error(name, "an object name cannot hold '/'");

  auto object = world.CreateDetached(objectName);
  // Set before components and children are decoded, so the chain of parents upwards exists while
  // they are built.
  DetachedTree::SetParent(*object, parent);
  for (const auto& entry : node.entries()) {
    if (!entry.first.IsScalar() || !IsOneOf(entry.first.Scalar(), kObjectKeys)) {
      ctx.Error(entry.first, "unknown object key " + DescribeNode(entry.first) +
                                 " (expected name, tag, layer, active, position, rotation, "
                                 "scale, components, children)");
    }
  }
  DecodeObjectKeys(*object, node, ctx);
  if (YamlNode components = node["components"]) {
    if (!components.IsSequence()) ctx.Expected(components, "a list of components");
    // The loop tests IsSequence again so that a node of the wrong kind, reported just above, is
    // not walked.
    for (std::size_t i = 0; components.IsSequence() && i < components.size(); ++i) {
      DecodeComponent(*object, components[i], ctx);
    }
  }
  if (YamlNode children = node["children"]) {
    if (!children.IsSequence()) ctx.Expected(children, "a list of child objects");
    for (std::size_t i = 0; children.IsSequence() && i < children.size(); ++i) {
      // The child gets a raw pointer to this object, which stays valid when the unique_ptr is
      // returned, as only ownership moves.
      if (auto child = BuildObject(world, children[i], ctx, object.get())) {
        DetachedTree::AddChild(*object, std::move(child));
      }
    }
  }
  // Siblings are decoded next with the same context, so the parent's path and field must be back
  // in place.
  ctx.objectPath = outerPath;
  ctx.field = savedField;
  return object;
}

}  // namespace ds
