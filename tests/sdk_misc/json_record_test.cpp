/*
 * Tests how a JSON reply fills a described C++ record, and how parsed JSON turns into a node tree.
 * The record's description ties member names to fields; ReadJsonRecord then fills a record the
 * caller has already set up and reports problems in the caller's error list. Reading is expected
 * to be all or nothing: a refused reply gives one error and leaves the record's fields alone.
 * Large and deeply nested replies have to follow the same rule.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdk/json_record.h"

namespace ds::testing {
namespace {

// Shaped like the location lookup's reply, plus a number.
struct Reply {
  static constexpr std::string_view kTypeName = "Reply";
  // Ties each JSON member name to a field. The field's type decides what is accepted, so "tries"
  // takes 3 but neither "three" nor 2.5.
  static void Describe(Fields<Reply>& f) {
    f.Field("status", &Reply::status)
        .Field("country", &Reply::country)
        .Field("countryCode", &Reply::countryCode)
        .Field("tries", &Reply::tries);
  }
  // The defaults are values no test input holds, so a field that was never written can be told
  // from one that was read.
  std::string status = "unset";
  std::string country = "unset";
  std::string countryCode = "unset";
  int tries = -1;
};

TEST(JsonRecord, ReadsTheMembersItKnowsAndIgnoresTheRest) {
  Reply reply;
  std::vector<LoadError> errors;
  // The number, the nested object and the null under unknown names must not raise errors, and the
  // non-ASCII country name must come through unchanged.
  EXPECT_TRUE(ReadJsonRecord(
      R"({"status":"success","country":"Côte d'Ivoire","countryCode":"CI","tries":3,)"
      R"("lat":5.3,"extra":{"nested":[1,2]},"query":null})",
      reply, errors));
  EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
  EXPECT_EQ(reply.status, "success");
  EXPECT_EQ(reply.country, "Côte d'Ivoire");
  EXPECT_EQ(reply.countryCode, "CI");
  EXPECT_EQ(reply.tries, 3);
}

TEST(JsonRecord, AMissingMemberLeavesItsFieldAsItWas) {
  Reply reply;
  std::vector<LoadError> errors;
  // Absent members are no error, so a caller's defaults survive a partial reply.
  EXPECT_TRUE(ReadJsonRecord(R"({"status":"fail"})", reply, errors));
  EXPECT_EQ(reply.status, "fail");
  EXPECT_EQ(reply.country, "unset");
  EXPECT_EQ(reply.tries, -1);
}

TEST(JsonRecord, ReportsWhatItCannotReadAndThenChangesNothing) {
  struct Case {
    const char* json;
    const char* messageHas;
  };
  const Case cases[] = {
      {R"({"status":"ok","tries":"three"})", "expected int"},
      {R"({"status":"ok","tries":2.5})", "expected int"},
      {R"({"status":["ok"]})", "expected string"},
      {R"({"status":"ok",)", "not valid JSON"},
      {R"(["status","ok"])", "expected a JSON object, found array"},
      {"", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Reply reply;
    std::vector<LoadError> errors;
    EXPECT_FALSE(ReadJsonRecord(c.json, reply, errors));
    // Stops the test on a wrong count, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find(c.messageHas), std::string::npos) << errors[0].ToString();
    // In the first two cases "status" is valid and only "tries" fails, yet status must still be
    // "unset": a good field may not be kept from a bad reply.
    EXPECT_EQ(reply.status, "unset");
    EXPECT_EQ(reply.tries, -1);
  }
}

// Every generated member ends in a comma, so last must hold at least one member. With 2 and "x":0
// the result is {"m0":0,"m1":0,"x":0}.
std::string WideObject(int members, const std::string& last) {
  std::string text = "{";
  for (int i = 0; i < members; ++i) text += "\"m" + std::to_string(i) + "\":0,";
  return text + last + "}";
}

// Nested(3) gives [[[]]], with the innermost list empty.
std::string Nested(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// Replies as wide or as deep as the 1 MiB reply cap allows are read or
// refused whole, in time that grows with their size, without a crash.
TEST(JsonRecord, HostileRepliesAreReadOrRefusedWhole) {
  struct Case {
    const char* name;
    std::string json;
    const char* messageHas;  // nullptr: the reply reads
  };
  // The depth limit counts the reply's own braces: 99 lists plus the object make 100 levels, which
  // pass and then fail on type, while 100 lists make 101 and are refused for depth. Under an
  // unknown name even 100,000 levels are skipped without an error.
  const Case cases[] = {
      {"a known member holding 80,000 members",
       "{\"status\":" + WideObject(80'000, "\"x\":0") + "}",
       "field 'status': expected string, found a mapping"},
      {"80,000 unknown members before the known ones",
       WideObject(80'000, R"("status":"ok","tries":2)"), nullptr},
      {"a known member 99 levels deep, 100 with the reply", "{\"status\":" + Nested(99) + "}",
       "field 'status': expected string, found a list of 1"},
      {"a known member 100 levels deep", "{\"status\":" + Nested(100) + "}",
       "field 'status': nesting too deep (more than 100 levels)"},
      {"a known member 100,000 levels deep", "{\"status\":" + Nested(100'000) + "}",
       "nesting too deep"},
      {"an unknown member 100,000 levels deep",
       "{\"deep\":" + Nested(100'000) + R"(,"status":"ok","tries":2})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cap is 1,048,576 bytes. A generated member takes at most 11 bytes, as in "m79999":0,
    // with its comma, so 80,000 of them stay under 880,000.
    ASSERT_LT(c.json.size(), std::size_t(1) << 20) << "within the web reply cap";
    Reply reply;
    std::vector<LoadError> errors;
    const bool ok = ReadJsonRecord(c.json, reply, errors);
    if (!c.messageHas) {
      EXPECT_TRUE(ok) << JoinErrors(errors);
      EXPECT_EQ(reply.status, "ok");
      EXPECT_EQ(reply.tries, 2);
      continue;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    EXPECT_NE(errors[0].ToString().find(c.messageHas), std::string::npos) << errors[0].ToString();
    EXPECT_EQ(reply.status, "unset");
  }
}

TEST(JsonRecord, ConvertsEveryJsonKindToTheNodeTree) {
  const YamlNode node = JsonToNode(nlohmann::json::parse(
      R"({"s":"5","n":5,"b":true,"z":null,"list":[1,"a"],"map":{"k":-1.5e3}})"));
  ASSERT_TRUE(node.IsMap());
  // The string "5" and the number 5 have the same scalar text; the quoted flag is what keeps them
  // apart.
  EXPECT_TRUE(node["s"].IsQuoted());
  EXPECT_EQ(node["s"].Scalar(), "5");
  EXPECT_FALSE(node["n"].IsQuoted());
  EXPECT_EQ(node["n"].Scalar(), "5");
  EXPECT_EQ(node["b"].Scalar(), "true");
  EXPECT_TRUE(node["z"].IsNull());
  ASSERT_EQ(node["list"].size(), 2u);
  EXPECT_EQ(node["list"][1].Scalar(), "a");
  // The text is written anew from the parsed number, not copied from the source: -1.5e3 becomes
  // -1500.0, and the decimal part still marks it as floating point.
  EXPECT_EQ(node["map"]["k"].Scalar(), "-1500.0");
}

}  // namespace
}  // namespace ds::testing
