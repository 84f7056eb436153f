/*
 * Writes single words into the text of a recording line and takes such a line apart again. Word
 * and Split both go by IsBare, so a word that Word leaves without quotes is one that Split takes
 * whole, and a quoted one comes back through ReadEscape byte for byte. The number readers accept a
 * text just when the whole of it is the number, so trailing characters make them fail.
 */
#include "platform/replay/line_tokens.h"

#include <charconv>
#include <cmath>

namespace ds {

namespace {

// Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 names, count as above the space
// and stay bare.
bool IsBare(unsigned char c) {
  return c > ' ' && c != '"' && c != '\\' && c != ';' && c != 0x7f;
}

// Enters with `i` on the backslash and, on success, leaves it on the escape's last character,
// since the loop in Split steps past that one itself.
bool ReadEscape(std::string_view line, std::size_t& i, std::string& out) {
  if (i + 1 >= line.size()) return false;
  const char c = line[++i];
  switch (c) {
    case '"':
    case '\\':
      out += c;
      return true;
    case 'n':
      out += '\n';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 'x': {
      unsigned value = 0;
      if (i + 2 >= line.size()) return false;
      auto [end, ec] = std::from_chars(line.data() + i + 1, line.data() + i + 3, value, 16);
      // from_chars stops quietly at the first character that is no hex digit, so the end is
      // compared too: "\x4g" reads one digit and is refused.
      if (ec != std::errc() || end != line.data() + i + 3) return false;
      out += static_cast<char>(value);
      i += 2;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::string LineTokens::Word(std::string_view text) {
  // An empty word has to be quoted as "", or it would vanish between the spaces.
  bool bare = !text.empty();
  for (unsigned char c : text) bare = bare && IsBare(c);
  if (bare) return std::string(text);
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < ' ' || c == 0x7f) {
      static constexpr char kDigits[] = "0123456789abcdef";
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::optional<std::vector<std::vector<std::string>>> LineTokens::Split(std::string_view line,
                                                                       std::string& why) {
  // There is one group from the start, so an empty line gives one empty group, and "a;;b" gives
  // three with the middle one empty; whether that is allowed is for the caller to judge.
  std::vector<std::vector<std::string>> groups(1);
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == ';') {
      groups.emplace_back();
      ++i;
    } else if (c == '"') {
      std::string word;
      for (++i;; ++i) {
        if (i >= line.size()) {
          why = "a quoted text that does not end";
          return std::nullopt;
        }
        if (line[i] == '"') break;
        if (line[i] != '\\') {
          word += line[i];
        } else if (!ReadEscape(line, i, word)) {
          why = "a quoted text with an unknown escape";
          return std::nullopt;
        }
      }
      ++i;
      groups.back().push_back(std::move(word));
    } else {
      const std::size_t start = i;
      while (i < line.size() && IsBare(static_cast<unsigned char>(line[i]))) ++i;
      // Nothing was consumed, so this is a backslash or control character outside quotes; going on
      // would loop here forever.
      if (i == start) {
        why = "a character that belongs in quotes";
        return std::nullopt;
      }
      groups.back().emplace_back(line.substr(start, i - start));
    }
  }
  return groups;
}

std::string LineTokens::Float(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool LineTokens::ReadFloat(std::string_view text, float& value) {
  // from_chars also takes "inf" and "nan", hence the isfinite test below. `value` may have been
  // overwritten even when the answer is false.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
         std::isfinite(value);
}

bool LineTokens::ReadInt(std::string_view text, std::int64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool LineTokens::ReadUnsigned(std::string_view text, std::uint64_t& value, int base) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace ds
