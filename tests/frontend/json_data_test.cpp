/*
 * Runs the menu's location lookup against a small local server and checks the three stored keys
 * and the log. A test seeds old values, chooses the reply with Answer, then calls Lookup, which
 * starts the game, waits for the reply and runs the frame that handles it. Answer has to come
 * first, because the request goes out while the game starts.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "core/save_keys.h"
#include "frontend/json_data.h"
#include "platform/app/application.h"
#include "platform/scenario/canned_web_server.h"
#include "platform/sdk/web_requests.h"
#include "tests/frontend/front_end_fixture.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;

// The lookup against a local server that answers "/json" with one reply.
class LocationLookup : public FrontEndTest {
 protected:
  // Replaces any earlier server, so each case in a loop starts with a fresh one, and then points
  // the setting at the new server's address.
  void Answer(int status, const std::string& body) {
    server.emplace(std::map<std::string, CannedReply, std::less<>>{{"/json", {status, body}}});
    host.Service<Application>().SetLocationLookup(server->Origin() + "/json");
  }
  // The menu's lookup asks on its first frame; the next frame after the
  // answer hands it over.
  void Lookup() {
    // With consent stored, the start goes on to the menu, where the lookup lives.
    Set(host.store(), keys::accept, 1);
    Start();
    // A failed assert leaves only this helper; the calling test still runs its own checks.
    ASSERT_TRUE(host.Service<WebRequests>().WaitForAnswers(10.0));
    host.Frame(kFrame);
  }
  // Tells a key that was never written from one that holds an empty text.
  std::string Stored(const StringKey& key) {
    return host.store().HasKey(key.name) ? Get(host.store(), key) : "(absent)";
  }
  void Keep(const std::string& status, const std::string& country, const std::string& code) {
    Set(host.store(), keys::status, status);
    Set(host.store(), keys::country, country);
    Set(host.store(), keys::countryCode, code);
  }

  // Empty until Answer is called, so a test can also run with no server at all.
  std::optional<CannedWebServer> server;
};

TEST_F(LocationLookup, AGoodReplyOverwritesAllThreeKeysAndIgnoresTheRest) {
  Keep("old", "Old", "OO");
  Answer(200, R"({"city": "Muscat", "status": "success", "country": "Oman", "countryCode": "OM",
                  "lat": 23.6})");
  Lookup();
  EXPECT_EQ(Stored(keys::status), "success");
  EXPECT_EQ(Stored(keys::country), "Oman");
  EXPECT_EQ(Stored(keys::countryCode), "OM");
  EXPECT_EQ(server->requestsServed(), 1) << "asked once";
}

// A reply is refused as a whole. In the last case status and countryCode are fine, but the list in
// country keeps all three old values in place. The 500 reply has a readable body that must not be
// used either.
TEST_F(LocationLookup, AFailedOrUnusableReplyStoresNothing) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    const char* logged;
  };
  for (const Case& c : {
           Case{"an error status", 500, R"({"status": "success", "country": "Oman"})",
                "Location lookup failed: HTTP 500"},
           Case{"not an object", 200, R"(["success", "Oman", "OM"])", "nothing stored"},
           Case{"not JSON", 200, "<html>busy</html>", "nothing stored"},
           Case{"a member of the wrong type", 200,
                R"({"status": "success", "country": ["Oman"], "countryCode": "OM"})",
                "nothing stored"},
       }) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so each begins from the same old values; Lookup writes the
    // consent key again.
    host.store().DeleteAll();
    Keep("old", "Old", "OO");
    Answer(c.status, c.body);
    Lookup();
    EXPECT_EQ(Stored(keys::status), "old");
    EXPECT_EQ(Stored(keys::country), "Old");
    EXPECT_EQ(Stored(keys::countryCode), "OO");
    EXPECT_TRUE(host.log().Contains(c.logged)) << c.logged;
  }
}

// A missing member, unlike one of the wrong type, does not stop the others: status and country are
// stored while the old "OO" stays.
TEST_F(LocationLookup, APartialReplyStoresWhatItHasAndNamesWhatItLacks) {
  Set(host.store(), keys::countryCode, std::string("OO"));
  Answer(200, R"({"status": "success", "country": "Oman"})");
  Lookup();
  EXPECT_EQ(Stored(keys::status), "success");
  EXPECT_EQ(Stored(keys::country), "Oman");
  EXPECT_EQ(Stored(keys::countryCode), "OO");
  // Counts the lines rather than searching for one, so a message logged twice fails too.
  EXPECT_EQ(std::count_if(host.log().Lines().begin(), host.log().Lines().end(),
                          [](const std::string& line) {
                            return line.find("the reply has no countryCode") != std::string::npos;
                          }),
            1);
}

TEST_F(LocationLookup, TheScenesOwnAddressComesBeforeTheSetting) {
  Answer(200, R"({"status": "from the scene"})");
  // The server has to be running before this edit, because its address is written into the scene.
  content.Write("scenes/MainMenu.yaml",
                Replaced(MissionData("scenes/MainMenu.yaml"), "      - JSONData\n",
                         "      - JSONData: {JsonURL: \"" + server->Origin() + "/json\"}\n"));
  // Overwrites what Answer set, so only the scene's address can lead to the expected reply.
  host.Service<Application>().SetLocationLookup("http://127.0.0.1:9/elsewhere");
  Lookup();
  EXPECT_EQ(Stored(keys::status), "from the scene");
}

TEST_F(LocationLookup, WithNoAddressNobodyIsAsked) {
  Set(host.store(), keys::accept, 1);
  Start();
  // The start has already run the menu, so a request would have been made by now.
  EXPECT_EQ(host.Service<WebRequests>().pending(), 0u);
  EXPECT_TRUE(host.log().Contains("Location lookup: no address is set"));
}

}  // namespace
}  // namespace ds::testing
