/*
 * Checks the hint offered for a mistyped name: a close candidate is suggested, an exact match or a
 * distant name gives none. DidYouMean wraps the same result in text that can be appended to a
 * message.
 */
#include "platform/engine/closest_name.h"

#include <gtest/gtest.h>

namespace ds {
namespace {

const std::vector<std::string_view> kTypes = {"GamePlay", "GameManager", "AdsController",
                                              "AudioSource", "Button"};

TEST(ClosestNameTest, SuggestsOnlyANearUniqueName) {
  struct Case {
    const char* wanted;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"GamePaly", "GamePlay"},           // two letters swapped
      {"gameplay", "GamePlay"},           // differs only in case
      {"GamePlay", std::nullopt},         // the name itself is no hint
      {"AdController", "AdsController"},  // one letter missing
      {"Buton", "Button"},
      {"Rigidbody", std::nullopt},  // nothing close
      {"X", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(ClosestName(c.wanted, kTypes), c.expected);
  }
}

TEST(ClosestNameTest, ATieSuggestsNothing) {
  // "Cat" is one letter away from both candidates, and neither is preferred by its position in the
  // list. DidYouMean then gives an empty string, so a message can append it unconditionally.
  EXPECT_EQ(ClosestName("Cat", {"Bat", "Hat"}), std::nullopt);
  EXPECT_EQ(DidYouMean("Cat", {"Bat", "Hat"}), "");
  EXPECT_EQ(DidYouMean("Buton", kTypes), " (did you mean 'Button'?)");
}

}  // namespace
}  // namespace ds
