#include "controls/utf8.h"

namespace ds::utf8 {
namespace {

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// Where the code point after the one starting at `at` begins.
std::size_t NextStart(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && IsContinuation(text[at])) ++at;
  return at;
}

}  // namespace

int Length(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); at = NextStart(text, at)) ++count;
  return count;
}

std::string_view Prefix(std::string_view text, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count && end < text.size(); ++i) end = NextStart(text, end);
  return text.substr(0, end);
}

}  // namespace ds::utf8
