/*
 * Plays through the main menu as a player would, by tapping buttons and keys, and checks the save,
 * the shown objects, the sound, the adverts and the scene changes that follow. Consent is stored
 * before each start, so Start passes the consent screen and ends on the menu. Several tests load
 * the menu a second time to tell what is kept in the save, what is kept for the run and what
 * belongs to the scene.
 */
#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "core/save_keys.h"
#include "frontend/main_menus.h"
#include "platform/app/application.h"
#include "platform/app/keyboard.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/sdk/local_mediation_ads.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/frontend/front_end_fixture.h"

namespace ds::testing {
namespace {

class MainMenu : public FrontEndTest {
 protected:
  MainMenu() { Set(host.store(), keys::accept, 1); }

  // Looked up at each call, because loading the menu again makes a new component.
  MainMenus& Menu() { return Component<MainMenus>("Menu"); }
  // A key tapped between frames: the next frame sees it down.
  void PressKey(const std::string& key) {
    Keyboard& keyboard = host.Service<Keyboard>();
    keyboard.SetKey(key, true);
    host.Frame(kFrame);
    // The second frame sees the key up, so pressing the same key again counts as a new press.
    keyboard.SetKey(key, false);
    host.Frame(kFrame);
  }
  int Cash() { return ds::Get(host.store(), keys::Cash); }
};

TEST_F(MainMenu, AFirstOpeningStoresTheSlidersDefaultAndALaterOneKeepsTheStoredValue) {
  Start();
  EXPECT_FLOAT_EQ(ds::Get(host.store(), keys::Sensitivity), 0.5f);

  // Setting the value stores it as well, as a drag would.
  Component<Slider>("Canvas/SettingsPanel/Sensitivity").SetValue(2.0f);  // the player drags it
  EXPECT_FLOAT_EQ(ds::Get(host.store(), keys::Sensitivity), 2.0f);

  // The reloaded slider starts at its default 0.5, which must not be written over the stored 2.
  Load("MainMenu");
  EXPECT_FLOAT_EQ(Component<Slider>("Canvas/SettingsPanel/Sensitivity").value, 0.5f)
      << "the slider is not moved to the stored value";
  EXPECT_FLOAT_EQ(ds::Get(host.store(), keys::Sensitivity), 2.0f);
}

TEST_F(MainMenu, ShowsTheCashEveryFrameAndRunsTime) {
  host.clock().SetTimeScale(0.0f);  // a mission left paused
  Set(host.store(), keys::Cash, 40);
  Start();
  EXPECT_EQ(host.clock().timeScale(), 1.0f);
  EXPECT_EQ(Component<Text>("Canvas/Cash").text, "40");
  // Changed behind the menu's back, so the text can only follow if the menu reads the store again
  // in the next frame.
  Set(host.store(), keys::Cash, 41);
  host.Frame(kFrame);
  EXPECT_EQ(Component<Text>("Canvas/Cash").text, "41");
}

// Tapping the item stores the flag but hides only that item. The free cash item goes when the menu
// next opens and finds the flag set.
TEST_F(MainMenu, AdFreeModeHidesEveryAdItemWhileTheSwitchHidesOnlyItself) {
  Start();
  Tap("Canvas/RemoveAds");
  EXPECT_EQ(ds::Get(host.store(), keys::removeads), 1);
  EXPECT_FALSE(Shown("Canvas/RemoveAds"));
  EXPECT_TRUE(Shown("Canvas/FreeCash"));

  Load("MainMenu");
  EXPECT_FALSE(Shown("Canvas/RemoveAds"));
  EXPECT_FALSE(Shown("Canvas/FreeCash"));
}

TEST_F(MainMenu, TheFreeCoinsControlPaysFromItsTwentyFirstTap) {
  Set(host.store(), keys::Cash, 7);
  Start();
  // Twenty taps must change nothing: cash stays 7 and the unlock key is not even created.
  for (int tap = 1; tap <= 20; ++tap) Tap("Canvas/Logo");
  EXPECT_EQ(Cash(), 7);
  EXPECT_FALSE(host.store().HasKey(keys::UnlockedLevel(1).name));

  Tap("Canvas/Logo");
  // The amount replaces the cash instead of being added, or this would be 1000007.
  EXPECT_EQ(Cash(), 1000000);
  for (int chapter = 1; chapter <= 3; ++chapter) {
    EXPECT_EQ(ds::Get(host.store(), keys::UnlockedLevel(chapter)), 9) << "chapter " << chapter;
  }
  Set(host.store(), keys::Cash, 3);
  Tap("Canvas/Logo");
  EXPECT_EQ(Cash(), 1000000) << "every later tap grants again";
}

TEST_F(MainMenu, TheTapCountStopsAtItsLimitInsteadOfWrapping) {
  Start();
  // One more step would overflow a signed int, which C++ leaves undefined. The count stays where
  // it is and is still past twenty, so the tap pays.
  Menu().clicks = std::numeric_limits<int>::max();
  Tap("Canvas/Logo");
  EXPECT_EQ(Menu().clicks, std::numeric_limits<int>::max());
  EXPECT_EQ(Cash(), 1000000);
}

TEST_F(MainMenu, TheBackButtonTogglesTheExitDialogueAndNoClosesIt) {
  Start();
  PressKey("Escape");
  EXPECT_TRUE(Shown("Canvas/ExitDialogue"));
  PressKey("Escape");
  EXPECT_FALSE(Shown("Canvas/ExitDialogue"));

  // Opened by its button this time. If No hid the dialogue but left its flag set, the next tap on
  // Exit would close it instead of showing it.
  Tap("Canvas/Exit");
  Tap("Canvas/ExitDialogue/No");
  EXPECT_FALSE(Shown("Canvas/ExitDialogue"));
  Tap("Canvas/Exit");
  EXPECT_TRUE(Shown("Canvas/ExitDialogue")) << "No cleared the flag as well";
  Tap("Canvas/ExitDialogue/Yes");
  EXPECT_TRUE(host.Service<Application>().quitRequested());
}

TEST_F(MainMenu, TheDeleteKeyErasesTheSaveOnlyInDeveloperMode) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer mode" : "a player's game");
    // Both keys are written again for each mode, so a round does not depend on what the one before
    // left.
    Set(host.store(), keys::accept, 1);
    Set(host.store(), keys::Cash, 500);
    host.Service<Application>().SetDeveloperMode(developer);
    Start();
    PressKey("Delete");
    // Cash and consent must share the same fate, which shows that the key erases more than the
    // money.
    EXPECT_EQ(host.store().HasKey(keys::Cash.name), !developer);
    EXPECT_EQ(host.store().HasKey(keys::accept.name), !developer);
  }
}

TEST_F(MainMenu, SoundTogglesForTheRunAndAReopenedMenuShowsItAsItIs) {
  Start();
  Tap("Canvas/SettingsPanel/Sound");  // hidden panel: a tap on it does nothing
  EXPECT_TRUE(GameManager::Statics(host).sound);

  Tap("Canvas/Settings");
  Tap("Canvas/SettingsPanel/Sound");
  EXPECT_TRUE(host.Service<AudioSystem>().paused());
  EXPECT_FALSE(GameManager::Statics(host).sound);
  EXPECT_EQ(Component<Image>("Canvas/SettingsPanel/Sound").sprite, "sound off");
  // The choice lives in the game's shared state, so it lasts for the run but not in the save.
  EXPECT_FALSE(host.store().HasKey("sound")) << "not stored";

  // The new menu must draw its icon from that state. Starting from "on" would show the wrong
  // picture and cost the player a second tap.
  Load("MainMenu");
  EXPECT_EQ(Component<Image>("Canvas/SettingsPanel/Sound").sprite, "sound off");
  Tap("Canvas/Settings");
  Tap("Canvas/SettingsPanel/Sound");
  EXPECT_FALSE(host.Service<AudioSystem>().paused()) << "one tap turns it back on";
  EXPECT_TRUE(GameManager::Statics(host).sound);
  EXPECT_EQ(Component<Image>("Canvas/SettingsPanel/Sound").sprite, "sound on");
}

TEST_F(MainMenu, AHighlightedButtonIsTheOnlyOneLit) {
  Start();
  Tap("Canvas/Settings");
  // The light moves from Settings to this button, so the earlier one has to go dark again.
  Tap("Canvas/MoreGames");
  EXPECT_EQ(Component<Image>("Canvas/Play").sprite, "button");
  EXPECT_EQ(Component<Image>("Canvas/Settings").sprite, "button");
  EXPECT_EQ(Component<Image>("Canvas/MoreGames").sprite, "button lit");

  // No such button: the others go dark and the missing one is logged.
  host.world().Guarded(Menu(), "BtnHighlight", [&] { Menu().BtnHighlight(7); });
  // Guarded turns the missing button into a log line, and the test goes on.
  EXPECT_TRUE(host.log().Contains("Missing reference"));
}

TEST_F(MainMenu, PlayStartsFromNoChapterInTheArmory) {
  // Stands for a chapter played earlier; Play has to set it back to 0 before the armory opens.
  Set(host.store(), keys::Mode, 2);
  Start();
  Tap("Canvas/Play");
  // The scene change shows after one more frame.
  host.Frame(kFrame);
  EXPECT_EQ(ds::Get(host.store(), keys::Mode), 0);
  EXPECT_EQ(Scene(), "Inventory");
}

TEST_F(MainMenu, TheLinksOpenTheirAddresses) {
  Start();
  Tap("Canvas/MoreGames");
  Tap("Canvas/RateUs");
  Tap("Canvas/OtherGame");
  // The list keeps the order of the taps, so each button is matched with its own address.
  EXPECT_EQ(host.Service<Application>().openedUrls(),
            (std::vector<std::string>{"https://duststrike.example/more-games",
                                      "market://details?id=com.duststrike.game",
                                      "https://duststrike.example/sandstorm"}));
}

TEST_F(MainMenu, TheBannerIsAskedForOnOpeningAndOnceMoreASecondLater) {
  // Fills in the empty ID before the consent scene is first loaded.
  content.Write("scenes/Consent.yaml", Replaced(MissionData("scenes/Consent.yaml"),
                                                "mediationID: \"\"", "mediationID: menu-test"));
  Start();
  auto& mediation = host.Service<LocalMediationAds>();
  EXPECT_EQ(mediation.bannerRequests(), 1);
  // At about 0.9 seconds there is still one request, and at about 1.1 there are two. The further
  // two seconds show that the repeat happens once and is not a timer that keeps going.
  host.RunSeconds(0.9, 60.0f);
  EXPECT_EQ(mediation.bannerRequests(), 1);
  host.RunSeconds(0.2, 60.0f);
  EXPECT_EQ(mediation.bannerRequests(), 2);
  host.RunSeconds(2.0, 60.0f);
  EXPECT_EQ(mediation.bannerRequests(), 2);
  EXPECT_TRUE(mediation.bannerShown());
}

TEST_F(MainMenu, TheFreeCashVideoAsksTheAdControllerThenMarksItsReward) {
  // Starts at 1 so that the controller's reset can be seen, while the reward key ends at 1 from
  // the menu's own mark.
  Set(host.store(), keys::reward2x, 1);  // left over from a mission
  Start();
  Tap("Canvas/FreeCash");
  EXPECT_EQ(ds::Get(host.store(), keys::reward), 1);
  EXPECT_EQ(ds::Get(host.store(), keys::reward2x), 0) << "the ad controller reset it first";
}

TEST_F(MainMenu, TheMenuMusicIsMadeOnlyWhenNoneIsPlaying) {
  Start();
  // The destroy below goes through this pointer, so the test has to stop here if there is none.
  ASSERT_NE(host.world().FindWithTag("sound"), nullptr);
  EXPECT_EQ(host.world().FindAllWithTag("sound").size(), 1u);

  // A mission ended that copy; other music already plays when the menu opens.
  host.world().Destroy(*host.world().FindWithTag("sound"));
  // Lets the destroyed copy go before the menu opens again, so it is neither found nor counted.
  host.Frame(kFrame);
  content.Write("scenes/MainMenu.yaml", Replaced(MissionData("scenes/MainMenu.yaml"), "objects:\n",
                                                 "objects:\n  - {name: Radio, tag: sound}\n"));
  Load("MainMenu");
  EXPECT_EQ(host.world().FindAllWithTag("sound").size(), 1u);
  // A count of one could also be the menu's own music, so the name settles which object it is.
  EXPECT_EQ(host.world().FindWithTag("sound")->name(), "Radio");
}

// The music plays on through the armory and back to
// the menu, which finds it and makes no second one.
TEST_F(MainMenu, TheMenuMusicOutlivesTheMenusScenesAsOneCopy) {
  Start();
  GameObject* music = host.world().FindWithTag("sound");
  ASSERT_NE(music, nullptr);
  for (const char* scene : {"Inventory", "MainMenu"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    // Gives the opened scene time to make a second copy, if it were going to.
    host.RunFrames(2, kFrame);
    ASSERT_EQ(host.world().FindAllWithTag("sound").size(), 1u);
    EXPECT_EQ(host.world().FindWithTag("sound"), music) << "the same copy, not a new one";
    // An object that survived but fell silent would pass the checks above.
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
  }
}

}  // namespace
}  // namespace ds::testing
