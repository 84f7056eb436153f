/*
 * Looks up objects by path through the world, and components either on a named object or by
 * searching down from the scene roots. A lookup that finds nothing returns null and leaves the
 * reason in `why`.
 */
#include "platform/scenario/live_resolver.h"

#include "platform/engine/world.h"

namespace ds {

namespace {

Component* ComponentOf(const GameObject& object, const TypeInfo& type) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    // Types are compared by the address of their TypeInfo, so only this exact type matches, and
    // the first such component wins.
    if (object.component(i)->type() == &type) return object.component(i);
  }
  return nullptr;
}

// Depth first, in scene order, like the engine's own searches.
Component* FirstActive(const GameObject& object, const TypeInfo& type) {
  // An inactive object ends the search of its whole subtree.
  if (!object.activeInHierarchy()) return nullptr;
  if (Component* c = ComponentOf(object, type)) return c;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    if (Component* c = FirstActive(*object.child(i), type)) return c;
  }
  return nullptr;
}

}  // namespace

GameObject* LiveResolver::Resolve(std::string_view path, std::string& why) const {
  GameObject* object = world_.FindByPath(path);
  if (!object) {
    why = "expected an object path, found '" + std::string(path) +
          "', which names no object in the running scene";
  }
  return object;
}

Component* LiveResolver::FindComponent(const TypeInfo& type, std::string_view path,
                                       std::string& why) const {
  const std::string typeName(type.name);
  if (path.empty()) {
    for (std::size_t i = 0; i < world_.rootCount(); ++i) {
      if (Component* c = FirstActive(*world_.root(i), type)) return c;
    }
    why = "no active object has a " + typeName + " component";
    return nullptr;
  }
  // With a path there is no activity check here, unlike the search above.
  GameObject* object = Resolve(path, why);
  if (!object) return nullptr;
  Component* c = ComponentOf(*object, type);
  if (!c) why = "'" + std::string(path) + "' has no " + typeName + " component";
  return c;
}

}  // namespace ds
