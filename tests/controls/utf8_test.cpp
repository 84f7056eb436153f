#include <gtest/gtest.h>

#include <string>

#include "controls/utf8.h"

namespace ds::utf8 {
namespace {

struct Case {
  std::string text;
  int length;
  int count;
  std::string prefix;
};

TEST(Utf8, PrefixesEndOnCodePointBoundaries) {
  const Case cases[] = {
      {"", 0, 3, ""},
      {"ABC", 3, 0, ""},
      {"ABC", 3, 2, "AB"},
      {"ABC", 3, 9, "ABC"},
      {"ABC", 3, -1, ""},
      // Two-, three- and four-byte characters.
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3, 1, "\xC3\xA9"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3, 2, "\xC3\xA9\xE2\x82\xAC"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3, 3, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      // A stray continuation byte at the start is a character of its own.
      {"\x80"
       "A",
       2, 1, "\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.count));
    EXPECT_EQ(Length(c.text), c.length);
    EXPECT_EQ(Prefix(c.text, c.count), c.prefix);
  }
}

}  // namespace
}  // namespace ds::utf8
