/*
 * Decodes, runs and writes back the calls wired into a scene event. DecodeCall resolves type, then
 * operation, then argument, each step relying on the one before, and defers the check of the
 * target until paths can be resolved. Raise finds the component on the target again each time, so
 * a target that has gone or changed since loading is logged instead of used. Listeners added in
 * code are kept apart from the calls and are not encoded.
 */
#include "platform/engine/scene_event.h"

#include <algorithm>

#include "platform/engine/debug_log.h"
#include "platform/engine/host.h"
#include "platform/engine/type_registry.h"

namespace ds {

void SceneEvent::AddCall(Call call, World* world) {
  // A null world keeps the one already set; Raise needs it only to log skipped calls.
  if (world) world_ = world;
  calls_.push_back(std::move(call));
}

int SceneEvent::AddListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Returns the id just stored, then advances. Ids start at 1 and are not reused after a removal,
  // so an old id cannot remove a newer listener.
  return nextListener_++;
}

void SceneEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SceneEvent::Raise() const {
  // Copies: a call may rewire this very event.
  std::vector<Call> calls = calls_;
  for (const Call& call : calls) {
    if (!call.type || !call.operation) continue;  // left half-built by a rejected edit
    // Get() gives nullptr for a missing target instead of throwing, so the loop below is skipped
    // and the call is logged as missing.
    GameObject* target = call.target.Get();
    Component* component = nullptr;
    for (std::size_t i = 0; target && i < target->componentCount(); ++i) {
      if (target->component(i)->type() == call.type) component = target->component(i);
    }
    if (!component) {
      // Without a world there is no log to write to, and the call is skipped silently.
      if (world_) {
        world_->host().log().Write("Scene event '" + std::string(label_) + "': call " +
                                   std::string(call.type->name) + "." +
                                   std::string(call.operation->name) + " skipped, target " +
                                   (target ? "'" + target->Path() + "' has no such component"
                                           : std::string("is missing")));
      }
      continue;
    }
    const OperationInfo* op = call.operation;
    // The world comes from the component, as world_ may be null.
    component->gameObject().world().Guarded(*component, op->name,
                                            [&] { op->call(*component, call.argument); });
  }
  // Copied only after the calls have run: a listener that a call adds runs in this same raise,
  // while one that a listener adds waits for the next. A listener removed by an earlier one still
  // runs this time.
  auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener();
}

// `kind`, not the look of the node, decides which alternative `out` ends up holding, so the
// argument has the type its operation declares.
void DecodeArgument(ArgKind kind, const YamlNode& node, Value& out, DecodeContext& ctx) {
  switch (kind) {
    case ArgKind::kNone:
      out = std::monostate{};
      return;
    case ArgKind::kBool: {
      bool v = false;
      Codec<bool>::Decode(node, v, ctx);
      out = v;
      return;
    }
    case ArgKind::kInt: {
      int v = 0;
      Codec<int>::Decode(node, v, ctx);
      out = v;
      return;
    }
    case ArgKind::kFloat: {
      float v = 0.0f;
      Codec<float>::Decode(node, v, ctx);
      out = v;
      return;
    }
    case ArgKind::kString: {
      std::string v;
      Codec<std::string>::Decode(node, v, ctx);
      out = v;
      return;
    }
    case ArgKind::kObject: {
      // Decoded in place rather than through a local like the others: references are filled in by
      // fix-ups that run after this function has returned.
      out = ObjectRef();
      Codec<ObjectRef>::Decode(node, std::get<ObjectRef>(out), ctx);
      return;
    }
  }
}

YamlNode EncodeArgument(const Value& value) {
  return std::visit(
      [](const auto& v) -> YamlNode {
        using V = std::decay_t<decltype(v)>;
        // An argument of no kind holds monostate, which is written as null without going through a
        // codec.
        if constexpr (std::is_same_v<V, std::monostate>) {
          return YamlNode::Null();
        } else if constexpr (std::is_same_v<V, ObjectRef>) {
          return Codec<ObjectRef>::Encode(v);
        } else {
          return Codec<V>::Encode(v);
        }
      },
      value);
}

namespace {

// An early return leaves `call` without a type or operation, and Raise passes over such a call.
// Errors in the keys or the argument do not stop decoding, so the target is still checked.
void DecodeCall(const YamlNode& n, SceneEvent::Call& call, DecodeContext& ctx) {
  if (!n.IsMap()) return ctx.Expected(n, "a call {target, component, call, arg}");
  for (const auto& entry : n.entries()) {
    const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : "";
    if (key != "target" && key != "component" && key != "call" && key != "arg") {
      ctx.Error(entry.first, "a call has no key " + DescribeNode(entry.first) +
                                 " (expected target, component, call, arg)");
    }
  }
  const YamlNode type = n["component"];
  const YamlNode operation = n["call"];
  // When the key is absent the error points at the whole call, since there is no node of its own
  // to point at.
  if (!type || !type.IsScalar()) return ctx.Expected(type ? type : n, "component: a type name");
  call.type = TypeRegistry::Global().Find(type.Scalar());
  if (!call.type) return ctx.Error(type, TypeRegistry::Global().UnknownType(type.Scalar()));
  if (!operation || !operation.IsScalar()) {
    return ctx.Expected(operation ? operation : n, "call: an operation name");
  }
  call.operation = call.type->FindOperation(operation.Scalar());
  if (!call.operation) {
    return ctx.Error(
        operation, std::string(call.type->name) + " has no operation '" + operation.Scalar() + "'");
  }
  const YamlNode arg = n["arg"];
  if (call.operation->argument == ArgKind::kNone) {
    if (arg) ctx.Error(arg, std::string(call.operation->name) + " takes no argument");
  } else if (!arg) {
    ctx.Error(n, std::string(call.operation->name) + " needs an argument of type " +
                     ArgKindName(call.operation->argument));
  } else {
    DecodeArgument(call.operation->argument, arg, call.argument, ctx);
  }
  const YamlNode target = n["target"];
  if (!target || !target.IsScalar())
    return ctx.Expected(target ? target : n, "target: an object path");
  Codec<ObjectRef>::Decode(target, call.target, ctx);
  const TypeInfo* wanted = call.type;
  std::string path = target.Scalar();
  const DecodeContext* decoding = &ctx;  // the fix-ups run within its pass
  // Runs once paths can be resolved, as the target may stand later in the scene than this call.
  // Returning nullopt means nothing to report; a string becomes the error. `path` and `wanted` are
  // captured by value because this function's locals are gone by then.
  ctx.Defer(target, [wanted, path, decoding](const PathResolver& r) -> std::optional<std::string> {
    std::string why;
    GameObject* o = r.Resolve(path, why);
    if (!o) return std::nullopt;  // the reference fix-up reports it
    // A misspelt component type on the target was reported where it stands.
    if (decoding->IsIncomplete(*o)) return std::nullopt;
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      if (o->component(i)->type() == wanted) return std::nullopt;
    }
    return "target '" + path + "' has no " + std::string(wanted->name) + " component";
  });
}

}  // namespace

void Codec<SceneEvent>::Decode(const YamlNode& n, SceneEvent& out, DecodeContext& ctx) {
  // Replaces the wired calls but leaves listeners added in code alone. A null node therefore means
  // an event with no calls.
  out.calls_.clear();
  out.world_ = ctx.world;
  if (n.IsNull()) return;
  if (!n.IsSequence()) return ctx.Expected(n, Name());
  // Sized once up front, so no Call moves in memory while later entries are decoded.
  out.calls_.resize(n.size());
  for (std::size_t i = 0; i < n.size(); ++i) {
    FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    DecodeCall(n[i], out.calls_[i], ctx);
  }
}

YamlNode Codec<SceneEvent>::Encode(const SceneEvent& event) {
  YamlNode list = YamlNode::Sequence();
  for (const auto& call : event.calls_) {
    YamlNode entry = YamlNode::Map();
    entry.Set("target", Codec<ObjectRef>::Encode(call.target));
    entry.Set("component", YamlNode::Scalar(std::string(call.type->name)));
    entry.Set("call", YamlNode::Scalar(std::string(call.operation->name)));
    // Mirrors DecodeCall, which rejects an `arg` on an operation that takes none.
    if (call.operation->argument != ArgKind::kNone) entry.Set("arg", EncodeArgument(call.argument));
    list.push_back(entry);
  }
  return list;
}

}  // namespace ds
