/*
 * Runs short scenario texts that press keys, set developer mode and answer web requests, and tests
 * CannedWebServer directly as well. The fixture registers the types and two readable values and
 * writes a one-room content folder; a test may then add settings before it calls Run and compares
 * the outcome and the printed output. The table at the end sends malformed files through the same
 * fixture and expects them to be refused while they are being read, not to fail in a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/app/keyboard.h"
#include "platform/engine/host.h"
#include "platform/engine/named_values.h"
#include "platform/platform_types.h"
#include "platform/scenario/canned_web_server.h"
#include "platform/sdk/web_requests.h"
#include "tests/scenario/scenario_file_test.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;

class KeyAndWebSteps : public ScenarioFileTest {
 protected:
  // Runs before every test, so each one starts from a content folder without a settings file.
  void SetUp() override {
    RegisterPlatformTypes();
    // Gives scenarios a way to see the keyboard's per-frame state: the function is handed the
    // running host and asks its Keyboard when the value is read.
    NamedValues::Global().AddReadOnly("Test.escapeDown", "bool (read only)", [](Host& host) {
      return Codec<bool>::Encode(host.Service<Keyboard>().GetKeyDown("Escape"));
    });
    NamedValues::Global().AddReadOnly("Test.escapeUp", "bool (read only)", [](Host& host) {
      return Codec<bool>::Encode(host.Service<Keyboard>().GetKeyUp("Escape"));
    });
    // Content sits in a subfolder, which keeps scenario files written to the folder's root out of
    // it.
    folder.Write("content/build.yaml", "scenes: [Room]\n");
    folder.Write("content/scenes/Room.yaml", "objects: [{name: Box}]\n");
  }
};

TEST_F(KeyAndWebSteps, AKeyIsDownForOneFrameAndUpInTheNext) {
  // The scenario has no release step: the press shows at once, and after a single frame the key
  // counts as no longer down and as just released.
  EXPECT_EQ(Run(R"(
steps:
  - load: Room
  - key: Escape
  - expect value: Test.escapeDown
    is: true
  - frames: 1
  - expect value: Test.escapeDown
    is: false
  - expect value: Test.escapeUp
    is: true
)"),
            Outcome::kPassed)
      << output.str();
}

TEST_F(KeyAndWebSteps, DeveloperModeComesFromTheSettingsTheScenarioOrTheCommandLine) {
  // Ends right after "is: ", so each case below only appends the value it expects.
  const std::string expect = "steps:\n  - expect value: Application.developerMode\n    is: ";
  EXPECT_EQ(Run(expect + "false\n"), Outcome::kPassed) << "off by default\n" << output.str();
  EXPECT_EQ(Run("developer mode: true\n" + expect + "true\n"), Outcome::kPassed) << output.str();

  folder.Write("content/settings/game.yaml", "developerMode: true\n");
  EXPECT_EQ(Run(expect + "true\n"), Outcome::kPassed) << output.str();
  // The settings file still says true here, so this shows that the scenario's own line wins over
  // it.
  EXPECT_EQ(Run("developer mode: false\n" + expect + "false\n"), Outcome::kPassed) << output.str();

  // Emptied so that the true expected next can only come from SetDeveloperMode, as the scenario
  // text does not mention the mode either.
  folder.Write("content/settings/game.yaml", "");
  ScenarioRunner runner(folder.path() / "content", output);
  runner.SetDeveloperMode(true);
  EXPECT_EQ(runner.RunFile(folder.Write("d.yaml", expect + "true\n")), Outcome::kPassed)
      << output.str();
}

TEST_F(KeyAndWebSteps, WebRepliesAnswerTheLookupAddressFromThisMachine) {
  folder.Write("content/settings/game.yaml", "locationLookup: \"https://geo.example/json\"\n");
  // No request made: waiting for the web passes at once.
  EXPECT_EQ(Run(R"(
web replies:
  /json: {body: '{"status": "success"}'}
steps:
  - wait for web: 1
  - expect value: Application.locationLookup
    is: "https://geo.example/json"
)"),
            Outcome::kFailed)
      << "the address now points at the local server";
  EXPECT_THAT(output.str(), HasSubstr("found \"http://127.0.0.1:"));
  EXPECT_THAT(output.str(), HasSubstr("/json\""));
}

TEST(CannedWebServerTest, AnswersItsPathsAndNothingElse) {
  CannedWebServer server({{"/json", {200, R"({"status": "success"})"}}, {"/busy", {503, "busy"}}});
  ASSERT_THAT(server.Origin(), HasSubstr("http://127.0.0.1:"));
  Host host{QuietOptions()};
  WebRequests& web = host.Service<WebRequests>();
  auto good = web.Get(server.Origin() + "/json");
  auto busy = web.Get(server.Origin() + "/busy");
  auto unknown = web.Get(server.Origin() + "/other");
  // Both steps come before any reply is read: first the answers must have arrived, then one frame
  // runs. The assertion ends the test if they do not come in time.
  ASSERT_TRUE(web.WaitForAnswers(10.0));
  host.Frame(1.0f / 60.0f);
  EXPECT_EQ(good->error(), "");
  EXPECT_EQ(good->text(), R"({"status": "success"})");
  // A reply with an error status counts as an answer, and its status is turned into the error
  // text.
  EXPECT_EQ(busy->error(), "HTTP 503");
  EXPECT_EQ(unknown->responseCode(), 404);
  // The request for the unknown path is counted too, although it got a 404.
  EXPECT_EQ(server.requestsServed(), 3);
  EXPECT_EQ(web.pending(), 0u);
}

TEST(CannedWebServerTest, RedirectKeepsThePathAndQuery) {
  const std::string local = "http://127.0.0.1:4000";
  for (const auto& [address, expected] : std::map<std::string, std::string>{
           {"https://geo.example/json", local + "/json"},
           {"http://geo.example:8080/v2/json?fields=country", local + "/v2/json?fields=country"},
           {"https://geo.example", local + "/"},
           {"https://geo.example?x=1", local + "/?x=1"},
       }) {
    EXPECT_EQ(CannedWebServer::Redirect(address, local), expected) << address;
  }
}

// A scenario file that must be refused, with a part of the message that is enough to tell why.
struct BrokenFile {
  const char* name;
  const char* text;
  const char* message;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenKeyAndWebFiles : public KeyAndWebSteps,
                             public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenKeyAndWebFiles, AreRefusedBeforeAnythingRuns) {
  // kBroken stands for a file that was refused, unlike kFailed, which the test above gets from an
  // expectation that did not hold.
  EXPECT_EQ(Run(GetParam().text), Outcome::kBroken) << output.str();
  EXPECT_THAT(output.str(), HasSubstr(GetParam().message));
}

// In DeveloperModeNotAFlag the position 1:17 is that of the value: "developer mode:" takes 15
// columns and the space one more. So "yes" is rejected where true or false is wanted.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenKeyAndWebFiles,
    ::testing::Values(
        BrokenFile{"UnknownKey", "steps:\n  - key: Escap\n",
                   "unknown key 'Escap' (did you mean 'Escape'?)"},
        BrokenFile{"DeveloperModeNotAFlag", "developer mode: yes\nsteps:\n  - frames: 1\n",
                   "s.yaml:1:17"},
        BrokenFile{"WebReplyPath", "web replies:\n  json: {body: x}\nsteps:\n  - frames: 1\n",
                   "expected a path starting with '/'"},
        BrokenFile{"WebReplyStatus",
                   "web replies:\n  /json: {status: 700}\nsteps:\n  - frames: 1\n",
                   "expected an HTTP status (100 to 599)"},
        BrokenFile{"WebReplyKey", "web replies:\n  /json: {code: 200}\nsteps:\n  - frames: 1\n",
                   "code"},
        BrokenFile{"WaitForWebNegative", "steps:\n  - wait for web: -1\n", "(0 or more)"},
        BrokenFile{"MisspeltFileKey", "developer mod: true\nsteps:\n  - frames: 1\n",
                   "did you mean 'developer mode'?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ds::testing
