#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include "platform/engine/yaml_node.h"

#include "platform/engine/array.h"
#include "platform/engine/color.h"
#include "platform/engine/decode_context.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace ds {

// How a field type reads from and writes to scene text. Every field type of a
// registered component has a Codec with:
//   static std::string Name();                       // "int", "list of float"
//   static void Decode(const YamlNode&, T&, DecodeContext&);
//   static YamlNode Encode(const T&);
template <class T>
struct Codec;

// Strict scalar parsing: the whole text must be the number, in range.
bool ParseInt(std::string_view text, int& out);
bool ParseFloat(std::string_view text, float& out);
// The shortest text that reads back as the same float.
std::string FormatFloat(float value);

template <>
struct Codec<bool> {
  static std::string Name() { return "bool (true or false)"; }
  static void Decode(const YamlNode& n, bool& out, DecodeContext& ctx);
  static YamlNode Encode(bool v) { return YamlNode::Scalar(v ? "true" : "false"); }
};

template <>
struct Codec<int> {
  static std::string Name() { return "int"; }
  static void Decode(const YamlNode& n, int& out, DecodeContext& ctx);
  static YamlNode Encode(int v) { return YamlNode::Scalar(std::to_string(v)); }
};

template <>
struct Codec<float> {
  static std::string Name() { return "float"; }
  static void Decode(const YamlNode& n, float& out, DecodeContext& ctx);
  static YamlNode Encode(float v) { return YamlNode::Scalar(FormatFloat(v)); }
};

template <>
struct Codec<std::string> {
  static std::string Name() { return "string"; }
  static void Decode(const YamlNode& n, std::string& out, DecodeContext& ctx);
  static YamlNode Encode(const std::string& v) { return YamlNode::Scalar(v, true); }
};

// Fixed-size lists of floats: vectors and colours.
bool DecodeFloats(const YamlNode& n, float* out, std::size_t count, std::string_view name,
                  DecodeContext& ctx);
YamlNode EncodeFloats(const float* values, std::size_t count);

template <>
struct Codec<glm::vec2> {
  static std::string Name() { return "vector [x, y]"; }
  static void Decode(const YamlNode& n, glm::vec2& out, DecodeContext& ctx) {
    DecodeFloats(n, &out.x, 2, Name(), ctx);
  }
  static YamlNode Encode(const glm::vec2& v) { return EncodeFloats(&v.x, 2); }
};

template <>
struct Codec<glm::vec3> {
  static std::string Name() { return "vector [x, y, z]"; }
  static void Decode(const YamlNode& n, glm::vec3& out, DecodeContext& ctx) {
    DecodeFloats(n, &out.x, 3, Name(), ctx);
  }
  static YamlNode Encode(const glm::vec3& v) { return EncodeFloats(&v.x, 3); }
};

template <>
struct Codec<Color> {
  static std::string Name() { return "colour [r, g, b, a]"; }
  static void Decode(const YamlNode& n, Color& out, DecodeContext& ctx) {
    DecodeFloats(n, &out.r, 4, Name(), ctx);
  }
  static YamlNode Encode(const Color& c) { return EncodeFloats(&c.r, 4); }
};

// Enums list their names in order: template <> struct EnumNames<Ease> {
// static constexpr std::array names{...}; };
template <class E>
struct EnumNames;

template <class E>
requires std::is_enum_v<E> && requires {
  EnumNames<E>::names;
}
struct Codec<E> {
  static std::string Name() {
    std::string out = "one of";
    for (std::string_view n : EnumNames<E>::names) out += " " + std::string(n);
    return out;
  }
  static void Decode(const YamlNode& n, E& out, DecodeContext& ctx) {
    if (n.IsScalar()) {
      const auto& names = EnumNames<E>::names;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (n.Scalar() == names[i]) {
          out = static_cast<E>(i);
          return;
        }
      }
    }
    ctx.Expected(n, Name());
  }
  static YamlNode Encode(E v) {
    auto i = static_cast<std::size_t>(v);
    const auto& names = EnumNames<E>::names;
    return YamlNode::Scalar(std::string(i < names.size() ? names[i] : "?"));
  }
};

template <class T>
struct Codec<Array<T>> {
  static std::string Name() { return "list of " + Codec<T>::Name(); }
  static void Decode(const YamlNode& n, Array<T>& out, DecodeContext& ctx) {
    if (!n.IsSequence()) return ctx.Expected(n, Name());
    // Sized first so that fix-ups can point at elements that stay put.
    out.clear();
    out.resize(n.size());
    for (std::size_t i = 0; i < n.size(); ++i) {
      FieldScope scope(ctx, "[" + std::to_string(i) + "]");
      Codec<T>::Decode(n[i], out[i], ctx);
    }
  }
  static YamlNode Encode(const Array<T>& values) {
    YamlNode list = YamlNode::Sequence();
    for (const T& v : values) list.push_back(Codec<T>::Encode(v));
    return list;
  }
};

// Reads an object path now and binds it once every object of the file exists:
// `bind` gets the object and returns an error message, or nothing. A null
// value leaves the reference unset.
using PathBinder =
    std::function<std::optional<std::string>(GameObject& object, const std::string& path)>;
void DecodePath(const YamlNode& n, std::string_view expected, DecodeContext& ctx, PathBinder bind);

template <>
struct Codec<ObjectRef> {
  static std::string Name() { return "object path"; }
  static void Decode(const YamlNode& n, ObjectRef& out, DecodeContext& ctx);
  static YamlNode Encode(const ObjectRef& ref);
};

// Component references are written as the path of the object that carries
// the component.
template <class T>
struct Codec<Ref<T>> {
  static std::string Name() { return "path of an object with " + std::string(T::kTypeName); }
  static void Decode(const YamlNode& n, Ref<T>& out, DecodeContext& ctx) {
    out = Ref<T>();
    DecodePath(n, Name(), ctx,
               [&out](GameObject& object, const std::string& path) -> std::optional<std::string> {
                 T* component = object.GetComponent<T>();
                 if (!component) {
                   return "expected an object with a " + std::string(T::kTypeName) +
                          " component, found '" + path + "' without one";
                 }
                 out = component;
                 return std::nullopt;
               });
  }
  static YamlNode Encode(const Ref<T>& ref) {
    T* c = ref.Get();
    return c ? YamlNode::Scalar(c->gameObject().Path()) : YamlNode::Null();
  }
};

}  // namespace ds
