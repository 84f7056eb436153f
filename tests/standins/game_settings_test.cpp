/*
 * Checks how settings/game.yaml turns into game settings, first through ReadContent alone, then
 * through a host whose application starts from them. Good files fill in the keys they name, and
 * bad ones give errors and plain defaults. The same mistakes must also turn up in the host's log
 * and in the content check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/app/game_settings.h"
#include "platform/engine/host.h"
#include "platform/scenario/content_check.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;

std::string Messages(const std::vector<LoadError>& errors) {
  std::string out;
  for (const LoadError& e : errors) out += e.ToString() + "\n";
  return out;
}

TEST(GameSettingsFile, GivesDeveloperModeAndTheLookupAddressWithDefaultsForTheRest) {
  TempFolder content;
  std::vector<LoadError> errors;
  // A missing file is no error; the list is shared by every read in this test and must still be
  // empty at the end.
  EXPECT_FALSE(GameSettings::ReadContent(content.path(), errors).developerMode) << "no file";

  content.Write("settings/game.yaml", "developerMode: true\n");
  GameSettings read = GameSettings::ReadContent(content.path(), errors);
  EXPECT_TRUE(read.developerMode);
  EXPECT_EQ(read.locationLookup, "");

  content.Write("settings/game.yaml", "locationLookup: \"https://geo.example/json\"\n");
  read = GameSettings::ReadContent(content.path(), errors);
  // This file leaves developerMode out, so it is false again: a read starts from the defaults, not
  // from the previous result.
  EXPECT_FALSE(read.developerMode);
  EXPECT_EQ(read.locationLookup, "https://geo.example/json");

  content.Write("settings/game.yaml", "");
  EXPECT_FALSE(GameSettings::ReadContent(content.path(), errors).developerMode);
  EXPECT_TRUE(errors.empty()) << Messages(errors);
}

TEST(GameSettingsFile, ABadFileSaysWhereAndKeepsEveryDefault) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           // Line and column count from 1. "developerMode: " takes 15 characters, so the bad value
           // starts at column 16.
           Case{"not a flag", "developerMode: sometimes\n", "game.yaml:1:16"},
           Case{"a misspelt key", "developerMode: true\ndevelopperMode: true\n", "game.yaml:2:1"},
           Case{"not a web address", "developerMode: true\nlocationLookup: \"ftp://geo.example\"\n",
                "http:// or https://"},
       }) {
    SCOPED_TRACE(c.name);
    TempFolder content;
    content.Write("settings/game.yaml", c.text);
    std::vector<LoadError> errors;
    const GameSettings read = GameSettings::ReadContent(content.path(), errors);
    // In the last two cases a valid developerMode: true comes before the mistake, so this fails if
    // keys are applied as they are read.
    EXPECT_FALSE(read.developerMode) << "a half-read file never mixes in";
    EXPECT_THAT(Messages(errors), HasSubstr(c.message));

    // The host is built after the file is written, as the application takes its settings from the
    // content when it starts.
    Host host{QuietOptions(content.path())};
    EXPECT_FALSE(host.Service<Application>().developerMode());
    EXPECT_TRUE(host.log().Contains("Game settings: ")) << "the game says so in its log";
    EXPECT_THAT(Messages(ContentCheck(content.path()).Run()), HasSubstr(c.message))
        << "and the content check reports it";
  }
}

TEST(GameSettingsFile, TheApplicationStartsFromTheContentsSettings) {
  TempFolder content;
  content.Write("settings/game.yaml",
                "developerMode: true\nlocationLookup: \"http://127.0.0.1:9/json\"\n");
  Host host{QuietOptions(content.path())};
  Application& app = host.Service<Application>();
  EXPECT_TRUE(app.developerMode());
  EXPECT_EQ(app.locationLookup(), "http://127.0.0.1:9/json");
  // The file gives a starting value, which a later call may replace.
  app.SetDeveloperMode(false);
  EXPECT_FALSE(app.developerMode());
}

}  // namespace
}  // namespace ds::testing
