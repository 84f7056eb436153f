#pragma once

#include <string>
#include <string_view>

namespace ds {

// "1 scene", "2 scenes", "0 problems": a count with its noun, which takes a
// plain -s in every message of the tool.
inline std::string Counted(long long count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace ds
