/*
 * Checks when the consent screen waits and when it passes on to the menu, judged by the active
 * scene. The stored accept value decides: Accept writes 1 and hands the consent to the ad service,
 * and a later start that finds 1 goes on without handing it over again.
 */
#include "core/save_keys.h"
#include "platform/app/application.h"
#include "platform/sdk/local_direct_ads.h"
#include "platform/store/persistent_store.h"
#include "tests/frontend/front_end_fixture.h"

namespace ds::testing {
namespace {

using ConsentScreen = FrontEndTest;

TEST_F(ConsentScreen, AFirstStartWaitsForAcceptWhichPassesConsentOnAndOpensTheMenu) {
  Start(3);
  EXPECT_EQ(Scene(), "Consent");
  // Empty before the tap, so the value found afterwards comes from Accept.
  EXPECT_TRUE(host.Service<LocalDirectAds>().metaData().empty());

  Tap("Privacy/Accept");
  EXPECT_EQ(host.Service<LocalDirectAds>().MetaDataValue("gdpr", "consent"), "true");
  EXPECT_EQ(Get(host.store(), keys::accept), 1);
  host.Frame(kFrame);
  EXPECT_EQ(Scene(), "MainMenu") << "the scene at build index 1";
}

// The consent is tested with "== 1": any other value waits for Accept again.
TEST_F(ConsentScreen, OnlyAStoredOnePassesStraightOn) {
  struct Case {
    const char* name;
    std::optional<int> accept;
    const char* scene;
  };
  for (const Case& c : {Case{"absent", std::nullopt, "Consent"}, Case{"zero", 0, "Consent"},
                        Case{"two", 2, "Consent"}, Case{"accepted", 1, "MainMenu"}}) {
    SCOPED_TRACE(c.name);
    // Removes what the case before stored; a leftover value would also spoil the absent case.
    host.store().DeleteAll();
    if (c.accept) Set(host.store(), keys::accept, *c.accept);
    Start(1);
    EXPECT_EQ(Scene(), c.scene);
  }
  EXPECT_TRUE(host.Service<LocalDirectAds>().metaData().empty())
      << "passing on gives no consent of its own";
}

// Two runs of the game on one save file: the second never shows the screen.
TEST_F(ConsentScreen, ASecondStartOnTheSameSavePassesStraightThrough) {
  const std::filesystem::path save = content.path() / "save.db";
  // Swapped in before Start, so that Accept writes into the file the second host opens.
  host.SetStore(PersistentStore::OpenFile(save, host.log()));
  Start();
  Tap("Privacy/Accept");
  host.Frame(kFrame);
  ASSERT_EQ(Scene(), "MainMenu");

  // The two hosts share just the content folder and the save, so the menu can only follow from the
  // stored value.
  Host second{QuietOptions(content.path())};
  second.SetStore(PersistentStore::OpenFile(save, second.log()));
  ASSERT_TRUE(second.scenes().LoadSceneNow("Consent"));
  second.Frame(kFrame);
  EXPECT_EQ(second.scenes().activeSceneName(), "MainMenu");
}

TEST_F(ConsentScreen, ThePrivacyLinkOpensThePageSetInTheScene) {
  Start();
  Tap("Privacy/PolicyLink");
  EXPECT_EQ(host.Service<Application>().openedUrls(),
            std::vector<std::string>{"https://duststrike.example/privacy"});
  EXPECT_EQ(Scene(), "Consent");
}

}  // namespace
}  // namespace ds::testing
