/*
 * Converts a typed store value between scenario text, the store and messages. The variant's active
 * member is the type, and it is kept through every conversion, so an int and a float of equal size
 * stay different values.
 */
#include "platform/scenario/store_value.h"

#include <charconv>

#include "platform/engine/codec.h"
#include "platform/engine/decode_context.h"
#include "platform/scenario/value_compare.h"
#include "platform/store/persistent_store.h"

namespace ds {

// The order of the tests decides the type: quoted text first, or "5" would become an int; then int
// before float, since 5 also reads as a float. Other text stays a string.
std::optional<StoreValue> StoreValue::FromYaml(const YamlNode& node, DecodeContext& ctx) {
  const char* kinds = "a store value: an int (5), a float (0.5) or a string (\"five\")";
  if (!node.IsScalar()) {
    ctx.Expected(node, kinds);
    return std::nullopt;
  }
  const std::string& text = node.Scalar();
  if (IsQuoted(node)) return StoreValue(text);
  int i = 0;
  if (ParseInt(text, i)) return StoreValue(i);
  float f = 0.0f;
  if (ParseFloat(text, f)) return StoreValue(f);
  // The store holds no booleans; a plain true would silently become text.
  if (text == "true" || text == "false") {
    ctx.Expected(node, kinds);
    return std::nullopt;
  }
  return StoreValue(text);
}

// For a key holding 0.5, the int reads give 0 and 1 and the string reads give a and b. Both pairs
// differ, so the value must be a float.
std::optional<StoreValue> StoreValue::Read(const PersistentStore& store, std::string_view key) {
  if (!store.HasKey(key)) return std::nullopt;
  // A key read as another type gives the fallback: two fallbacks tell the type.
  if (store.GetInt(key, 0) == store.GetInt(key, 1)) return StoreValue(store.GetInt(key));
  if (store.GetString(key, "a") == store.GetString(key, "b")) {
    return StoreValue(store.GetString(key));
  }
  return StoreValue(store.GetFloat(key));
}

void StoreValue::WriteTo(PersistentStore& store, std::string_view key) const {
  if (auto* i = std::get_if<int>(&data_)) store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&data_)) store.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&data_)) store.SetString(key, *s);
}

// Types are compared first, so int 3 does not match float 3.0, and the float read from found
// cannot throw.
bool StoreValue::Matches(const StoreValue& found) const {
  if (data_.index() != found.data_.index()) return false;
  if (auto* f = std::get_if<float>(&data_)) return NearlyEqual(*f, std::get<float>(found.data_));
  return data_ == found.data_;
}

// A float 3 prints as "3" and gains ".0"; 1e+20, inf and nan already contain one of the searched
// characters and stay unchanged.
std::string StoreValue::ToString() const {
  if (auto* i = std::get_if<int>(&data_)) return std::to_string(*i);
  if (auto* s = std::get_if<std::string>(&data_)) return Quote(*s);
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(data_));
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Keep a fraction so a float never reads as an int.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

}  // namespace ds
