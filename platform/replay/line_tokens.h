#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

// The words of a recording's lines: bare words, or texts in double quotes
// with backslash escapes (\" \\ \n \t \r \xHH); a ';' outside quotes ends
// one group of words and starts the next (a frame, then its inputs).
class LineTokens {
 public:
  // The word as written: bare when it can be, quoted otherwise.
  static std::string Word(std::string_view text);
  // Groups of words, or nothing with `why` set for a line that is no such.
  static std::optional<std::vector<std::vector<std::string>>> Split(std::string_view line,
                                                                    std::string& why);

  // The shortest text that reads back as the same float.
  static std::string Float(float value);
  static bool ReadFloat(std::string_view text, float& value);
  static bool ReadInt(std::string_view text, std::int64_t& value);
  static bool ReadUnsigned(std::string_view text, std::uint64_t& value, int base = 10);
};

}  // namespace ds
