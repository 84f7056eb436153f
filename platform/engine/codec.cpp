/*
 * Turns scene text into field values and back. Plain values are decoded at once, while object
 * paths are only read here and bound later, when the context runs its deferred fix-ups. Values of
 * the wrong shape are reported to the DecodeContext and decoding goes on, so one pass can gather
 * several errors.
 */
#include "platform/engine/codec.h"

#include <charconv>
#include <cmath>

namespace ds {

bool ParseInt(std::string_view text, int& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // from_chars takes no leading plus, hence the strip above; the end check below refuses trailing
  // text such as "12px".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseFloat(std::string_view text, float& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  // from_chars also reads "inf" and "nan", which are refused here before out is touched.
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

void Codec<bool>::Decode(const YamlNode& n, bool& out, DecodeContext& ctx) {
  if (n.IsScalar() && (n.Scalar() == "true" || n.Scalar() == "false")) {
    out = n.Scalar() == "true";
    return;
  }
  ctx.Expected(n, Name());
}

void Codec<int>::Decode(const YamlNode& n, int& out, DecodeContext& ctx) {
  if (!n.IsScalar() || !ParseInt(n.Scalar(), out)) ctx.Expected(n, "int");
}

void Codec<float>::Decode(const YamlNode& n, float& out, DecodeContext& ctx) {
  if (!n.IsScalar() || !ParseFloat(n.Scalar(), out)) ctx.Expected(n, "finite float");
}

void Codec<std::string>::Decode(const YamlNode& n, std::string& out, DecodeContext& ctx) {
  if (!n.IsScalar()) return ctx.Expected(n, Name());
  out = n.Scalar();
}

std::string FormatFloat(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "nan";
}

bool DecodeFloats(const YamlNode& n, float* out, std::size_t count, std::string_view name,
                  DecodeContext& ctx) {
  // The length must match exactly, because out has room for just count floats in a row.
  if (!n.IsSequence() || n.size() != count) {
    ctx.Expected(n, name);
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Elements are written as they are read: [1, x, 3] fails at x with out[0] already set to 1.
    if (!n[i].IsScalar() || !ParseFloat(n[i].Scalar(), out[i])) {
      ctx.Expected(n[i], "finite float");
      return false;
    }
  }
  return true;
}

YamlNode EncodeFloats(const float* values, std::size_t count) {
  YamlNode list = YamlNode::Sequence();
  for (std::size_t i = 0; i < count; ++i) list.push_back(YamlNode::Scalar(FormatFloat(values[i])));
  return list;
}

void DecodePath(const YamlNode& n, std::string_view expected, DecodeContext& ctx, PathBinder bind) {
  if (n.IsNull()) return;  // never set
  if (!n.IsScalar()) return ctx.Expected(n, expected);
  std::string path = n.Scalar();
  // The fix-up runs after this function has returned, so it owns its copies of bind and path.
  ctx.Defer(n, [bind = std::move(bind), path](const PathResolver& resolver) {
    std::string why;
    GameObject* object = resolver.Resolve(path, why);
    return object ? bind(*object, path) : std::optional<std::string>(why);
  });
}

void Codec<ObjectRef>::Decode(const YamlNode& n, ObjectRef& out, DecodeContext& ctx) {
  out = ObjectRef();
  // The field is captured by reference, so it must stay at the same address until the fix-ups have
  // run.
  DecodePath(n, Name(), ctx, [&out](GameObject& object, const std::string&) {
    out = &object;
    return std::optional<std::string>();
  });
}

YamlNode Codec<ObjectRef>::Encode(const ObjectRef& ref) {
  GameObject* o = ref.Get();
  return o ? YamlNode::Scalar(o->Path()) : YamlNode::Null();
}

}  // namespace ds
