#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/yaml_node.h"

#include "platform/engine/codec.h"

namespace ds {

class SceneEvent;

// One field of a component or record, as scene files name it.
struct FieldInfo {
  std::string_view name;
  std::string typeName;
  std::function<void(void* owner, const YamlNode&, DecodeContext&)> decode;
  std::function<YamlNode(const void* owner)> encode;
  // Names the references inside the field after itself, for the log line of
  // a missing reference.
  std::function<void(void* owner)> label;
  // Set for scene-event fields only, so scenarios and tools can raise them.
  std::function<SceneEvent*(void* owner)> event;
};

template <class T>
class Fields;

const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name);

// Decodes a mapping of field names to values; unknown names are errors.
void DecodeFields(const std::vector<FieldInfo>& fields, void* owner, const YamlNode& map,
                  DecodeContext& ctx, std::string_view ownerName);
YamlNode EncodeFields(const std::vector<FieldInfo>& fields, const void* owner);

// Nested records such as a level's Details: plain structs with a kTypeName
// and a static Describe(Fields<R>&).
template <class R>
concept Record = std::is_class_v<R> && requires(Fields<R>& f) {
  R::kTypeName;
  R::Describe(f);
};

template <Record R>
const std::vector<FieldInfo>& RecordFields();

template <class M>
void ApplyLabel(M&, std::string_view) {}
inline void ApplyLabel(ObjectRef& ref, std::string_view name) {
  ref.SetLabel(name);
}
template <class T>
void ApplyLabel(Ref<T>& ref, std::string_view name) {
  ref.SetLabel(name);
}
template <class T>
void ApplyLabel(Array<T>& array, std::string_view name) {
  array.SetLabel(name);
  for (T& item : array) ApplyLabel(item, name);
}

template <Record R>
void ApplyLabel(R& record, std::string_view) {
  for (const FieldInfo& f : RecordFields<R>()) f.label(&record);
}

// Collects the fields of T: `fields.Field("Rewards", &Details::Rewards)`.
template <class T>
class Fields {
 public:
  template <class C, class M>
  requires std::is_base_of_v<C, T> Fields& Field(std::string_view name, M C::*member) {
    FieldInfo info;
    info.name = name;
    info.typeName = Codec<M>::Name();
    info.decode = [member, name](void* owner, const YamlNode& node, DecodeContext& ctx) {
      M& value = static_cast<T*>(owner)->*member;
      Codec<M>::Decode(node, value, ctx);
      ApplyLabel(value, name);
    };
    info.encode = [member](const void* owner) {
      return Codec<M>::Encode(static_cast<const T*>(owner)->*member);
    };
    info.label = [member, name](void* owner) { ApplyLabel(static_cast<T*>(owner)->*member, name); };
    if constexpr (std::is_same_v<M, SceneEvent>) {
      info.event = [member](void* owner) { return &(static_cast<T*>(owner)->*member); };
    }
    fields_.push_back(std::move(info));
    return *this;
  }

  std::vector<FieldInfo> Take() { return std::move(fields_); }

 protected:
  std::vector<FieldInfo> fields_;
};

template <Record R>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    Fields<R> f;
    R::Describe(f);
    return f.Take();
  }();
  return fields;
}

template <Record R>
struct Codec<R> {
  static std::string Name() { return "record " + std::string(R::kTypeName); }
  static void Decode(const YamlNode& n, R& out, DecodeContext& ctx) {
    if (!n.IsMap()) return ctx.Expected(n, Name());
    DecodeFields(RecordFields<R>(), &out, n, ctx, R::kTypeName);
  }
  static YamlNode Encode(const R& value) { return EncodeFields(RecordFields<R>(), &value); }
};

}  // namespace ds
