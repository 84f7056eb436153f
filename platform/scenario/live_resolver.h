#pragma once

#include <string>
#include <string_view>

#include "platform/engine/decode_context.h"

namespace ds {

class Component;
class GameObject;
class World;
struct TypeInfo;

// Finds what scenario steps name in the running world: objects by path from
// the scene root, and components by type.
class LiveResolver : public PathResolver {
 public:
  explicit LiveResolver(World& world) : world_(world) {}

  GameObject* Resolve(std::string_view path, std::string& why) const override;
  // The component of `type` on the object at `path`; with no path, the one
  // on the first active object that has such a component.
  Component* FindComponent(const TypeInfo& type, std::string_view path, std::string& why) const;

 private:
  World& world_;
};

}  // namespace ds
