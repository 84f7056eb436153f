#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/yaml_node.h"

#include "platform/engine/decode_context.h"

namespace ds {

class GameObject;
class World;

// Finds paths among a set of detached trees; an ambiguous path (two siblings
// of the same name on the way) is an error, so a reference never silently
// picks the wrong object. The roots are indexed by name on the first look-up,
// so a scene of many roots that each name another resolves in linear time.
class TreeResolver : public PathResolver {
 public:
  explicit TreeResolver(const std::vector<std::unique_ptr<GameObject>>& roots) : roots_(roots) {}
  GameObject* Resolve(std::string_view path, std::string& why) const override;

 private:
  const std::vector<std::unique_ptr<GameObject>>& roots_;
  mutable std::unordered_multimap<std::string_view, GameObject*> rootsByName_;
  mutable bool indexed_ = false;
};

// Builds detached object trees from the `objects` list of a scene or the
// `object` of a template. Field values are decoded at once and references are
// left as fix-ups in `ctx`; nothing runs. Returns the roots built (also when
// errors were found, so the caller decides).
std::vector<std::unique_ptr<GameObject>> BuildObjects(World& world, const YamlNode& list,
                                                      DecodeContext& ctx);
std::unique_ptr<GameObject> BuildObject(World& world, const YamlNode& node, DecodeContext& ctx,
                                        GameObject* parent);

}  // namespace ds
