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
  static void Describe(Fields<Reply>& f) {
    f.Field("status", &Reply::status)
        .Field("country", &Reply::country)
        .Field("countryCode", &Reply::countryCode)
        .Field("tries", &Reply::tries);
  }
  std::string status = "unset";
  std::string country = "unset";
  std::string countryCode = "unset";
  int tries = -1;
};

TEST(JsonRecord, ReadsTheMembersItKnowsAndIgnoresTheRest) {
  Reply reply;
  std::vector<LoadError> errors;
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
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find(c.messageHas), std::string::npos) << errors[0].ToString();
    EXPECT_EQ(reply.status, "unset");
    EXPECT_EQ(reply.tries, -1);
  }
}

TEST(JsonRecord, ConvertsEveryJsonKindToTheNodeTree) {
  const YamlNode node = JsonToNode(nlohmann::json::parse(
      R"({"s":"5","n":5,"b":true,"z":null,"list":[1,"a"],"map":{"k":-1.5e3}})"));
  ASSERT_TRUE(node.IsMap());
  EXPECT_TRUE(node["s"].IsQuoted());
  EXPECT_EQ(node["s"].Scalar(), "5");
  EXPECT_FALSE(node["n"].IsQuoted());
  EXPECT_EQ(node["n"].Scalar(), "5");
  EXPECT_EQ(node["b"].Scalar(), "true");
  EXPECT_TRUE(node["z"].IsNull());
  ASSERT_EQ(node["list"].size(), 2u);
  EXPECT_EQ(node["list"][1].Scalar(), "a");
  EXPECT_EQ(node["map"]["k"].Scalar(), "-1500.0");
}

}  // namespace
}  // namespace ds::testing
