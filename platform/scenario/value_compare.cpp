/*
 * Compares expected YAML with found YAML and prints values for messages. Both sides share
 * AsNumber, which decides whether a scalar counts as a number, so quoted digits are treated as
 * text in matching and in printing. Lists and mappings are handled by recursion down to their
 * scalars.
 */
#include "platform/scenario/value_compare.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace ds {

namespace {

// Gives a number only when the whole unquoted text is one and it is finite: "5 coins", inf and nan
// stay text.
std::optional<double> AsNumber(const YamlNode& node) {
  if (!node.IsScalar() || IsQuoted(node)) return std::nullopt;
  std::string_view text = node.Scalar();
  // from_chars does not accept a leading plus, so +5 is read as 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Encoded floats carry every digit a float needs ("0.100000001"); a message
// reads better with the shortest text of the same float. Numbers written by
// hand are shown as written.
std::string ShowNumber(const std::string& text) {
  if (text.find_first_of(".eE") == std::string::npos) return text;
  float value = 0.0f;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return text;
  char full[32];
  std::snprintf(full, sizeof full, "%.9g", static_cast<double>(value));
  // The text 0.100000001 equals the nine-digit form of its float and is shortened to 0.1. A
  // written 0.10 differs from that form and is kept.
  if (text != full) return text;
  char shortest[32];
  auto [end, ec] = std::to_chars(shortest, shortest + sizeof shortest, value);
  return ec == std::errc() ? std::string(shortest, end) : text;
}

// Words that YAML reads as null or a boolean are not plain, so a string holding one is shown in
// quotes.
bool LooksPlain(const std::string& text) {
  if (text.empty() || text == "~" || text == "null" || text == "true" || text == "false") {
    return false;
  }
  return std::all_of(text.begin(), text.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '/' || ch == '.' || ch == '-';
  });
}

}  // namespace

// For 20000 and 20001 the allowance is about 2, so they match. Near zero it stays at 0.0001, where
// a purely relative one would shrink to nothing.
bool NearlyEqual(double expected, double found) {
  double scale = std::max({1.0, std::fabs(expected), std::fabs(found)});
  return std::fabs(expected - found) <= 1e-4 * scale;
}

bool IsQuoted(const YamlNode& node) {
  return node.IsScalar() && node.IsQuoted();
}

bool MatchesYaml(const YamlNode& expected, const YamlNode& found) {
  if (!expected.IsDefined() || expected.IsNull()) return !found.IsDefined() || found.IsNull();
  if (expected.IsScalar()) {
    if (!found.IsScalar()) return false;
    auto want = AsNumber(expected);
    auto got = AsNumber(found);
    if (want && got) return NearlyEqual(*want, *got);
    // Unless both are numbers the texts must be identical: a quoted "5" matches 5 but not 5.0.
    return expected.Scalar() == found.Scalar();
  }
  if (expected.IsSequence()) {
    if (!found.IsSequence() || found.size() != expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (!MatchesYaml(expected[i], found[i])) return false;
    }
    return true;
  }
  if (!found.IsMap()) return false;
  for (const auto& entry : expected.entries()) {
    const YamlNode foundValue = found[entry.first.Scalar()];
    // The key must be present even when null is expected, because MatchesYaml alone would accept a
    // missing value as null.
    if (!foundValue.IsDefined() || !MatchesYaml(entry.second, foundValue)) return false;
  }
  return true;
}

std::string ShowYaml(const YamlNode& node) {
  if (!node.IsDefined() || node.IsNull()) return "~";
  if (node.IsScalar()) {
    const std::string& text = node.Scalar();
    if (AsNumber(node)) return ShowNumber(text);
    // Unquoted booleans are printed bare here because LooksPlain rejects them; quoted ones go on
    // to be quoted.
    if (!IsQuoted(node) && (text == "true" || text == "false")) return text;
    return !IsQuoted(node) && LooksPlain(text) ? text : Quote(text);
  }
  std::string out;
  if (node.IsSequence()) {
    for (const auto& item : node.items()) out += (out.empty() ? "" : ", ") + ShowYaml(item);
    return "[" + out + "]";
  }
  for (const auto& entry : node.entries()) {
    out += (out.empty() ? "" : ", ") + entry.first.Scalar() + ": " + ShowYaml(entry.second);
  }
  return "{" + out + "}";
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace ds
