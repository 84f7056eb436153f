/*
 * Checks the two helpers behind a scenario's expectations: MatchesYaml, which compares the YAML an
 * author wrote with a value found in the game, and ShowYaml, which prints a value for a message.
 * The table parses the expected side from text and mostly builds the found side with the codecs,
 * so each row crosses the same gap as a real check.
 */
#include <gtest/gtest.h>

#include "platform/engine/codec.h"
#include "platform/engine/yaml_parser.h"
#include "platform/scenario/value_compare.h"
#include "tests/support/case_name.h"

namespace ds::testing {
namespace {

// Parse errors are dropped and a default node is returned, so a typo in a row's text shows up as a
// wrong match result, not as a parse error.
YamlNode Load(const char* text) {
  std::vector<LoadError> errors;
  auto node = ParseYaml(text, "case", errors);
  return node ? *node : YamlNode();
}

// The expected side stays text so that it can also serve in the failure message and the test name.
struct MatchCase {
  const char* expected;
  YamlNode found;
  bool matches;
};

class FieldMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FieldMatching, ComparesStructurallyWithNumericTolerance) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(MatchesYaml(Load(c.expected), c.found), c.matches)
      << c.expected << " against " << c.found.Dump();
}

const float kVector[] = {1.0f, 0.1f, -3.0f};

// Near zero the tolerance is absolute: 0.00005 matches 0, while 0.1002 is 0.0002 away from 0.1 and
// fails. At 100000 the allowance grows to about 10, so 20 is too far. Lists must have equal
// length, a one-item list is not its item, and null differs from an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldMatching,
    ::testing::Values(
        MatchCase{"0.1", Codec<float>::Encode(0.1f), true},
        MatchCase{"0.1", Codec<float>::Encode(0.1002f), false},
        MatchCase{"0", Codec<float>::Encode(0.00005f), true},
        MatchCase{"0", Codec<float>::Encode(0.001f), false},
        MatchCase{"1e-7", Codec<float>::Encode(0.0f), true},
        // Relative once values are large: 5 in 100000 is within 1e-4.
        MatchCase{"100000", Codec<float>::Encode(100005.0f), true},
        MatchCase{"100000", Codec<float>::Encode(100020.0f), false},
        MatchCase{"3", Codec<int>::Encode(3), true}, MatchCase{"3", Codec<int>::Encode(4), false},
        MatchCase{"[1, 0.1, -3]", EncodeFloats(kVector, 3), true},
        MatchCase{"[1, 0.1]", EncodeFloats(kVector, 3), false},
        MatchCase{"[1, 0.1, -3, 0]", EncodeFloats(kVector, 3), false},
        MatchCase{"[1, 0.2, -3]", EncodeFloats(kVector, 3), false},
        MatchCase{"Run", Codec<std::string>::Encode("Run"), true},
        MatchCase{"Run", Codec<std::string>::Encode("Runs"), false},
        MatchCase{"\"\"", Codec<std::string>::Encode(""), true},
        MatchCase{"~", Codec<std::string>::Encode(""), false},
        MatchCase{"~", YamlNode::Null(), true}, MatchCase{"Canvas/Score", YamlNode::Null(), false},
        MatchCase{"true", Codec<bool>::Encode(true), true},
        MatchCase{"false", Codec<bool>::Encode(true), false},
        MatchCase{"[1]", Codec<int>::Encode(1), false},
        // A mapping checks the keys it names and only those.
        MatchCase{"{Rewards: 500}", Load("{Rewards: 500, Enemies: 12}"), true},
        MatchCase{"{Rewards: 500, Enemies: 11}", Load("{Rewards: 500, Enemies: 12}"), false},
        MatchCase{"{Rewardz: 500}", Load("{Rewards: 500, Enemies: 12}"), false},
        MatchCase{"[{Rewards: 1}, {Rewards: 2}]", Load("[{Rewards: 1}, {Rewards: 2.00001}]"),
                  true}),
    [](const auto& info) {
      // Texts such as "[1, 0.1, -3]" hold characters that a GoogleTest name may not contain, so
      // they go through CaseName.
      return CaseName(info.index,
                      std::string(info.param.expected) + " vs " + info.param.found.Dump());
    });

TEST(ShowYaml, WritesValuesOnOneLineAsAScenarioWouldSpellThem) {
  EXPECT_EQ(ShowYaml(Codec<float>::Encode(0.1f)), "0.1") << "the shortest text of the float";
  EXPECT_EQ(ShowYaml(EncodeFloats(kVector, 3)), "[1, 0.1, -3]");
  EXPECT_EQ(ShowYaml(Load("{Rewards: 500, cut: Intro/Caption}")),
            "{Rewards: 500, cut: Intro/Caption}");
  // Unquoted, the colon and space would read back as a mapping.
  EXPECT_EQ(ShowYaml(Codec<std::string>::Encode("Taps: 3")), "\"Taps: 3\"");
  // The line break is escaped, which keeps the output on one line.
  EXPECT_EQ(ShowYaml(Codec<std::string>::Encode("say \"hi\"\n")), R"("say \"hi\"\n")");
  EXPECT_EQ(ShowYaml(Codec<std::string>::Encode("")), "\"\"");
  EXPECT_EQ(ShowYaml(Load("\"5\"")), "\"5\"") << "a quoted number stays a string";
  EXPECT_EQ(ShowYaml(YamlNode::Null()), "~");
}

}  // namespace
}  // namespace ds::testing
