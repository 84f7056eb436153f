#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/codec.h"
#include "platform/engine/type_info.h"
#include "platform/engine/value.h"

namespace ds {

class World;

// An ordered list of calls wired in the scene (target object, component type,
// operation, optional constant argument), plus listeners added in code.
// Raising it runs the calls in order, then the listeners.
class SceneEvent {
 public:
  struct Call {
    ObjectRef target;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    Value argument;
  };

  void AddCall(Call call, World* world);
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }

  // A call whose target is gone, or lacks the component, is logged and
  // skipped; the rest still run.
  void Raise() const;

  const std::vector<Call>& calls() const { return calls_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  void SetLabel(std::string_view label) { label_ = label; }

 private:
  friend struct Codec<SceneEvent>;
  std::vector<Call> calls_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  World* world_ = nullptr;
  int nextListener_ = 1;
  std::string_view label_ = "scene event";
};

inline void ApplyLabel(SceneEvent& event, std::string_view name) {
  event.SetLabel(name);
}

// Reads and writes one operation argument of the given kind.
void DecodeArgument(ArgKind kind, const YamlNode& node, Value& out, DecodeContext& ctx);
YamlNode EncodeArgument(const Value& value);

// Written as a list of {target: path, component: Type, call: Operation, arg: value}.
template <>
struct Codec<SceneEvent> {
  static std::string Name() { return "list of calls {target, component, call, arg}"; }
  static void Decode(const YamlNode& n, SceneEvent& out, DecodeContext& ctx);
  static YamlNode Encode(const SceneEvent& event);
};

}  // namespace ds
