#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace ds::testing {

// A test name for one case of a table, for CTest and --gtest_filter: the
// case's number, then the words of a text that tells it apart (its input,
// say), joined by '_' and cut short.
inline std::string CaseName(std::size_t index, std::string_view text) {
  std::string name = std::to_string(index);
  bool gap = true;
  for (char ch : text) {
    if (name.size() >= 48) break;
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      if (gap) name += '_';
      name += ch;
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

}  // namespace ds::testing
